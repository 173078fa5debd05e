// The fields of a shell-link (.lnk) file that the tests check, read from
// its bytes: Wine's IShellLinkA reports some of them wrongly (the show
// command, for one), so a test of what was written reads the file itself.
// The layout is the published shell-link format: a 76-byte header, the
// optional item-id list and link info, then counted strings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zuv::wizard::test {

struct LinkFileFields {
    std::uint32_t flags = 0;
    std::int32_t iconIndex = 0;
    std::uint32_t showCommand = 0;
    std::uint16_t hotKey = 0;
    std::optional<std::string> description;
    std::optional<std::string> relativePath;
    std::optional<std::string> workingDirectory;
    std::optional<std::string> arguments;
    std::optional<std::string> iconLocation;
};

// Reads the header and the string data; nothing when the bytes are no link
// or end early. Strings outside ASCII are not needed here and read as "?".
inline std::optional<LinkFileFields> ParseLinkFile(const std::string& bytes) {
    constexpr std::size_t HeaderSize = 0x4C;
    std::size_t at = 0;
    const auto has = [&](std::size_t count) { return at + count <= bytes.size(); };
    const auto byteAt = [&](std::size_t offset) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset])); };
    const auto le16 = [&](std::size_t offset) { return static_cast<std::uint16_t>(byteAt(offset) | byteAt(offset + 1) << 8); };
    const auto le32 = [&](std::size_t offset) { return le16(offset) | static_cast<std::uint32_t>(le16(offset + 2)) << 16; };

    if (!has(HeaderSize) || le32(0) != HeaderSize) return std::nullopt;
    LinkFileFields fields;
    fields.flags = le32(0x14);
    fields.iconIndex = static_cast<std::int32_t>(le32(0x38));
    fields.showCommand = le32(0x3C);
    fields.hotKey = le16(0x40);
    at = HeaderSize;

    enum : std::uint32_t { HasIdList = 0x01, HasLinkInfo = 0x02, IsUnicode = 0x80 };
    if (fields.flags & HasIdList) {
        if (!has(2)) return std::nullopt;
        at += 2 + le16(at);
    }
    if (fields.flags & HasLinkInfo) {
        if (!has(4)) return std::nullopt;
        at += le32(at);
    }
    const std::size_t unitSize = (fields.flags & IsUnicode) ? 2 : 1;
    // The string data, each present when its flag is set, in this order.
    const std::pair<std::uint32_t, std::optional<std::string>*> strings[] = {
        {0x04, &fields.description},      {0x08, &fields.relativePath}, {0x10, &fields.workingDirectory},
        {0x20, &fields.arguments},        {0x40, &fields.iconLocation},
    };
    for (const auto& [flag, target] : strings) {
        if (!(fields.flags & flag)) continue;
        if (!has(2)) return std::nullopt;
        const std::size_t count = le16(at);
        at += 2;
        if (!has(count * unitSize)) return std::nullopt;
        std::string text;
        for (std::size_t i = 0; i < count; ++i, at += unitSize) {
            const bool ascii = byteAt(at) < 0x80 && (unitSize == 1 || byteAt(at + 1) == 0);
            text += ascii ? bytes[at] : '?';
        }
        // Wine counts a terminating zero in; it is no part of the text.
        *target = text.substr(0, text.find('\0'));
    }
    return fields;
}

}  // namespace zuv::wizard::test

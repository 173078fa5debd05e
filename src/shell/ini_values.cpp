/*
 * Turns profile text into typed values in layers: a flag is an integer compared with zero, an
 * integer is a string handed to the parser, and a string comes from the system's profile call. The
 * parser picks hexadecimal or decimal by the prefix. It reports bad text as no value, which the
 * integer read replaces with the caller's default.
 */
#include "shell/ini_values.h"

namespace zuv::shell {

namespace {

std::optional<std::int32_t> ParseHex(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value never exceeds 32 bits before the next multiplication
        // and the 64-bit sum cannot wrap, however long the text is.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    // The bit pattern is kept, so "FFFFFFFF" becomes -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the largest result so that "-2147483648" gets through; the same
        // digits without the minus are refused after the sign is applied.
        if (value > std::int64_t{2147483648}) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
    if (text.starts_with("$")) return ParseHex(text.substr(1));
    if (text.size() > 2 && (text.starts_with("0x") || text.starts_with("0X"))) return ParseHex(text.substr(2));
    return ParseDecimal(text);
}

std::string IniReader::ReadString(const std::string& section, const std::string& key,
                                  const std::string& defaultValue) const {
    return system_.GetProfileString(fileName_, section, key, defaultValue, IniValueBufferSize);
}

std::int32_t IniReader::ReadInteger(const std::string& section, const std::string& key,
                                    std::int32_t defaultValue) const {
    // The empty default makes an absent key fail to parse, so it reaches defaultValue the same way
    // as malformed text.
    return ParseIniInteger(ReadString(section, key, "")).value_or(defaultValue);
}

bool IniReader::ReadFlag(const std::string& section, const std::string& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

std::vector<std::string> IniReader::ReadKeys(const std::string& section) const {
    return system_.GetProfileKeys(fileName_, section);
}

}  // namespace zuv::shell

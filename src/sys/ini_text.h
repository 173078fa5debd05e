// The text of an INI file, read and changed the way the Windows private
// profile functions do it, for the backends that keep profiles in their own
// files (memory, host).
//
// Reading: lines end at CR or LF; blanks around lines, names and values do
// not count; a section runs from its "[name]" line to the next one; a key
// line is "name=value" (the first "=" splits); names match without regard
// to ASCII case, and the first section and the first key of a name win.
// Lines without "=" and lines beginning with ";" are kept but are no keys.
//
// Writing: an existing key gets its value replaced in its own line, a new
// key goes after the last line of its section, a new section is appended at
// the end of the text. Untouched lines are kept as they are; the text is
// written back with CRLF line ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuv::sys {

class IniText {
public:
    IniText() = default;
    explicit IniText(std::string_view text);

    // The stored value, blanks around it removed; empty when the section or
    // the key is missing or its line has no "=".
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    // Every key of the section that has a value line, in file order.
    std::vector<std::string> KeyNames(std::string_view section) const;

    // Both return whether the text changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);
    bool EraseSection(std::string_view section);

    std::string Text() const;

private:
    struct SectionSpan {
        std::size_t header;  // index of the "[name]" line
        std::size_t end;     // one past its last line
    };

    std::optional<SectionSpan> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKeyLine(const SectionSpan& span, std::string_view key) const;

    std::vector<std::string> lines_;
};

// What a read of a value into a buffer of bufferSize characters delivers: a
// value enclosed in a matching pair of quotes (" or ') loses them, and only
// bufferSize - 1 characters fit.
std::string ValueAsDelivered(std::string_view value, std::size_t bufferSize);

// What a read of a section's key names into a buffer of bufferSize bytes
// delivers (each name followed by a zero byte, the list by one more): the
// names that fit and, when one does not, as much of it as fits, after
// which the list ends.
std::vector<std::string> KeyNamesAsDelivered(const std::vector<std::string>& names, std::size_t bufferSize);

// Removes the characters the profile functions count as blanks from both
// ends (space, tab, CR, LF, vertical tab, form feed and the DOS end-of-file
// mark).
std::string_view TrimProfileBlanks(std::string_view text);

}  // namespace zuv::sys

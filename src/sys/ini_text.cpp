/*
 * Reads and edits INI text held as a list of raw lines. The constructor splits the text once;
 * afterwards each lookup classifies lines again through ParseLine, so no parsed state is cached
 * and an edit only has to change lines_. Lookups take two steps: FindSection gives a span of line
 * indexes, and FindKeyLine searches inside it. A span holds only until lines_ gains or loses
 * lines. The two delivery functions at the end apply a caller's buffer size to results already
 * found.
 */
#include "sys/ini_text.h"

#include "sys/ascii.h"

namespace zuv::sys {

namespace {

bool IsProfileBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
}

// Its views point into the line that was parsed, so they end with that string: use them before the
// entry in lines_ is replaced or moved.
struct ParsedLine {
    enum class Kind { Blank, Section, Entry } kind = Kind::Blank;
    std::string_view name;
    std::optional<std::string_view> value;  // entries only: empty without "="
};

ParsedLine ParseLine(std::string_view line) {
    line = TrimProfileBlanks(line);
    ParsedLine parsed;
    if (line.empty()) return parsed;
    if (line.front() == '[') {
        // The last "]" closes the name, so "[a]b] x" is section "a]b" and the tail is ignored. A
        // line that opens with "[" but has no "]" falls through and is treated as an entry.
        const std::size_t close = line.rfind(']');
        if (close != std::string_view::npos) {
            parsed.kind = ParsedLine::Kind::Section;
            parsed.name = TrimProfileBlanks(line.substr(1, close - 1));
            return parsed;
        }
    }
    parsed.kind = ParsedLine::Kind::Entry;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        parsed.name = line;
    } else {
        parsed.name = TrimProfileBlanks(line.substr(0, equals));
        // "a=" gives a value that is present but empty, which Find returns as an empty string; a
        // line "a" has no value at all.
        parsed.value = TrimProfileBlanks(line.substr(equals + 1));
    }
    return parsed;
}

// Narrower than the test in FindKeyLine, which matches by name alone and so also stops at lines
// without "=".
bool IsKeyLine(const ParsedLine& line) {
    return line.kind == ParsedLine::Kind::Entry && line.value && !line.name.empty() && line.name.front() != ';';
}

std::string_view LeadingBlanksRemoved(std::string_view text) {
    while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
    return text;
}

}  // namespace

std::string_view TrimProfileBlanks(std::string_view text) {
    text = LeadingBlanksRemoved(text);
    while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
    return text;
}

IniText::IniText(std::string_view text) {
    std::size_t start = 0;
    // A line end at the very end adds no empty line: "a" and "a\r\n" both give one line.
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines_.emplace_back(text.substr(start, end - start));
        // One line end is CRLF, CR or LF.
        if (end < text.size() && text[end] == '\r') ++end;
        // Testing CR before LF takes "\r\n" as one end, while "\n\r" counts as two and leaves an
        // empty line between.
        if (end < text.size() && text[end] == '\n') ++end;
        start = end;
    }
}

std::optional<IniText::SectionSpan> IniText::FindSection(std::string_view section) const {
    section = TrimProfileBlanks(section);
    // An empty name finds nothing, even where the text has a "[]" line.
    if (section.empty()) return std::nullopt;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ParsedLine line = ParseLine(lines_[i]);
        if (line.kind != ParsedLine::Kind::Section || !EqualsIgnoringCase(line.name, section)) continue;
        std::size_t end = i + 1;
        while (end < lines_.size() && ParseLine(lines_[end]).kind != ParsedLine::Kind::Section) ++end;
        return SectionSpan{i, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> IniText::FindKeyLine(const SectionSpan& span, std::string_view key) const {
    key = TrimProfileBlanks(key);
    for (std::size_t i = span.header + 1; i < span.end; ++i) {
        const ParsedLine line = ParseLine(lines_[i]);
        if (line.kind == ParsedLine::Kind::Entry && EqualsIgnoringCase(line.name, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniText::Find(std::string_view section, std::string_view key) const {
    const auto span = FindSection(section);
    if (!span) return std::nullopt;
    const auto index = FindKeyLine(*span, key);
    if (!index) return std::nullopt;
    const ParsedLine line = ParseLine(lines_[*index]);
    // The first line of that name decides: if it has no "=", the key counts as missing even when a
    // later line gives it a value.
    if (!line.value) return std::nullopt;
    return std::string(*line.value);
}

std::vector<std::string> IniText::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    const auto span = FindSection(section);
    if (!span) return names;
    for (std::size_t i = span->header + 1; i < span->end; ++i) {
        const ParsedLine line = ParseLine(lines_[i]);
        if (IsKeyLine(line)) names.emplace_back(line.name);
    }
    return names;
}

bool IniText::Set(std::string_view section, std::string_view key, std::string_view value) {
    key = TrimProfileBlanks(key);
    // Only leading blanks go; trailing ones are written to the line, and reading trims them.
    value = LeadingBlanksRemoved(value);
    const auto span = FindSection(section);
    if (!span) {
        lines_.push_back("[" + std::string(TrimProfileBlanks(section)) + "]");
        lines_.push_back(std::string(key) + "=" + std::string(value));
        return true;
    }
    if (const auto index = FindKeyLine(*span, key)) {
        const ParsedLine line = ParseLine(lines_[*index]);
        if (line.value && *line.value == value) return false;
        // The name keeps the file's spelling but blanks around "=" are lost: "Key = 1" set to 2
        // becomes "Key=2". The new string is complete before the assignment, so line.name may
        // still point into the old one.
        lines_[*index] = std::string(line.name) + "=" + std::string(value);
        return true;
    }
    // After the last line of the section that is not blank.
    std::size_t insertAt = span->end;
    while (insertAt > span->header + 1 && ParseLine(lines_[insertAt - 1]).kind == ParsedLine::Kind::Blank) --insertAt;
    // With the header at 0, "a=1" at 1, a blank line at 2 and the next header at 3, insertAt drops
    // from 3 to 2, so the blank line still parts the sections.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAt), std::string(key) + "=" + std::string(value));
    return true;
}

// Takes out the first section of that name with its comments and trailing blank lines. A second
// section of the same name stays and is the one found from then on.
bool IniText::EraseSection(std::string_view section) {
    const auto span = FindSection(section);
    if (!span) return false;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(span->header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(span->end));
    return true;
}

std::string IniText::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string ValueAsDelivered(std::string_view value, std::size_t bufferSize) {
    // The length test keeps a lone quote from matching itself. Quotes go before the cut and so use
    // no room: "abcdef" in quotes with a bufferSize of 4 delivers abc.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    const std::size_t room = bufferSize == 0 ? 0 : bufferSize - 1;
    return std::string(value.substr(0, room));
}

std::vector<std::string> KeyNamesAsDelivered(const std::vector<std::string>& names, std::size_t bufferSize) {
    std::vector<std::string> delivered;
    // The final zero byte of the list always takes one place.
    std::size_t room = bufferSize;
    for (const std::string& name : names) {
        // A name needs at least one character and two zeros. Stopping here also keeps the
        // subtractions below from wrapping at a bufferSize of 0 or 1.
        if (room <= 2) break;
        // For a bufferSize of 10 and the names abc and defgh, abc leaves room 6; then 6 >= 5, so
        // defgh is cut to 4 characters: 4 + 5 + 1 = 10. On equality the name fits whole and the
        // list is full.
        if (name.size() + 1 >= room - 1) {
            // Cut so that the name, its zero and the list's zero fill the
            // buffer; the list ends here.
            delivered.push_back(name.substr(0, room - 2));
            break;
        }
        delivered.push_back(name);
        room -= name.size() + 1;
    }
    return delivered;
}

}  // namespace zuv::sys

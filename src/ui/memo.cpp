/*
 * Splits text into lines, joins them again, and holds a memo's line list, calling Changed once the
 * list is updated. SetText and LoadFromFile both end in SplitLines and SetLines; the count of
 * wrapped lines comes from the backend.
 */
#include "ui/memo.h"

#include "ui/application.h"
#include "ui/file_reading.h"

namespace zuv::ui {

std::vector<std::string> SplitLines(std::string_view text) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::size_t position = 0;
    // A line end closes a line and opens none: "a\r\n\r\nb" gives "a", "" and "b", while "a\r\n"
    // gives just "a".
    while (position < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", position);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(position));
            break;
        }
        lines.emplace_back(text.substr(position, end - position));
        position = end;
        if (text[position] == '\r') {
            ++position;
        }
        // Taking an LF right after a CR makes CR LF one line end; LF CR counts as two.
        if (position < text.size() && text[position] == '\n') {
            ++position;
        }
    }
    return lines;
}

Memo::Memo(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::Memo) {
    Changed(Aspect::Style);
}

void Memo::SetLines(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Changed(Aspect::Items);
}

void Memo::AddLine(std::string line) {
    lines_.push_back(std::move(line));
    Changed(Aspect::Items);
}

std::string Memo::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void Memo::SetText(std::string_view text) { SetLines(SplitLines(text)); }

void Memo::LoadFromFile(const std::string& path) {
    // Must stay alive through SetText, which gets a view into it; SplitLines copies the lines out.
    const std::vector<std::uint8_t> bytes = ReadWholeFile(App().Files(), path);
    SetText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int Memo::DisplayedLineCount() const { return App().GetBackend().DisplayedLineCount(*this); }

}  // namespace zuv::ui

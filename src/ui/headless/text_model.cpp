/*
 * Measures text on a fixed grid: the font height gives the cell size, wrapping counts whole cells,
 * and MeasureText turns the widest row and the row count back into pixels. Lengths are counted in
 * bytes.
 */
#include "ui/headless/text_model.h"

#include <algorithm>

#include "ui/memo.h"

namespace zuv::ui::headless {

int CharWidth(const Font& font) { return std::max(1, (font.height * 11 + 10) / 20); }

int LineHeight(const Font& font) { return std::max(1, font.height + (font.height + 2) / 4); }

int WrappedRows(std::string_view line, int columns) {
    columns = std::max(1, columns);
    int rows = 1;
    std::size_t position = 0;
    while (line.size() - position > static_cast<std::size_t>(columns)) {
        // Break after the last space that fits (a space just past the row
        // may hang at its end); a word longer than a row breaks anywhere.
        const std::size_t limit = position + static_cast<std::size_t>(columns);
        // The search includes limit itself, so with 3 columns "aaa bbb" breaks at the space at
        // index 3 and takes 2 rows.
        std::size_t space = line.rfind(' ', limit);
        if (space == std::string_view::npos || space <= position) {
            position = limit;
        } else {
            position = space + 1;
            while (position < line.size() && line[position] == ' ') {
                ++position;
            }
        }
        // Trailing spaces hang on the row already counted and start no new one.
        if (position >= line.size()) {
            break;
        }
        ++rows;
    }
    return rows;
}

Size MeasureText(const Font& font, const std::string& text, int wrapWidth) {
    const int charWidth = CharWidth(font);
    // Zero columns stands for no wrapping. At font height 16 a character is 9 wide, so a wrapWidth
    // of 50 gives 5 columns.
    const int columns = wrapWidth > 0 ? std::max(1, wrapWidth / charWidth) : 0;
    const std::vector<std::string> lines = text.empty() ? std::vector<std::string>{""} : SplitLines(text);
    int widest = 0;
    int rows = 0;
    for (const std::string& line : lines) {
        const int length = static_cast<int>(line.size());
        widest = std::max(widest, columns > 0 ? std::min(length, columns) : length);
        rows += columns > 0 ? WrappedRows(line, columns) : 1;
    }
    return {widest * charWidth, std::max(1, rows) * LineHeight(font)};
}

}  // namespace zuv::ui::headless

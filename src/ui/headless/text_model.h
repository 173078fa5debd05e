// The headless backend's fixed text metrics: every character of a font is
// equally wide, every line equally high, and long lines wrap at the last
// space that fits, the way an edit control wraps them. Close enough to real
// fonts for layout, and exact enough for tests to reason about.
#pragma once

#include <string>
#include <string_view>

#include "ui/types.h"

namespace zuv::ui::headless {

// About 0.55 of the character height.
int CharWidth(const Font& font);
// About 1.25 of the character height, internal leading included.
int LineHeight(const Font& font);

// Rows one line takes in a box that holds columns characters per row; an
// empty line takes one row.
int WrappedRows(std::string_view line, int columns);

// Width and height of text (lines split at LF, CR LF or CR); wrapWidth > 0
// wraps it at that many pixels.
Size MeasureText(const Font& font, const std::string& text, int wrapWidth);

}  // namespace zuv::ui::headless

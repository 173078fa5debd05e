// The GUI driver's scripts: one step per line, words separated by blanks, a
// word with blanks in double quotes (no escapes, so Windows paths stay as
// they are), "#" starting a comment line.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace zuv::ui::driver {

struct Step {
    int line = 0;
    std::string text;  // the line as written
    std::vector<std::string> words;
};

// Steps in order; a line with an unclosed quote is an error naming it.
std::vector<Step> ReadScript(std::istream& input);

}  // namespace zuv::ui::driver

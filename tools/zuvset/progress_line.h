// The one line of progress zuvset keeps on standard error while it works,
// rewritten in place; shown only when standard error is a terminal, so
// that logs and pipes get the results alone.
#pragma once

#include <string>

namespace zuv::zuvset {

class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Replaces the line's text.
    void Show(const std::string& text);
    // Blanks the line, before anything else is written to the terminal.
    void Clear();

private:
    bool enabled_;
    std::size_t shown_ = 0;  // characters on the line now
};

}  // namespace zuv::zuvset

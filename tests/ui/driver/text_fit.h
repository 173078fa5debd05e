// Whether a window's text can be read whole: every visible control that
// shows text has room for it, measured with the control's own font
// (WM_GETFONT) the way the control draws it (wrapped where it wraps), and
// lies clear of its siblings and inside its parent. A font handle means
// nothing in another process, so this runs inside the program under test:
// text_probe.cpp carries it there for the GUI driver.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace zuv::ui::driver {

struct FitReport {
    int checked = 0;  // controls whose text was measured
    // One line each: the control (its name, or its class and text) and
    // what does not fit or what it overlaps.
    std::vector<std::string> problems;
};

// Checks every control below the top-level window (a form or a box).
FitReport CheckTextFits(HWND window);

}  // namespace zuv::ui::driver

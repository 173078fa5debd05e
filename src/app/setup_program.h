// The setup run as a whole: the four windows created in their order (the
// main screen, the Select Directory dialog, the wizard, the preparing
// window), wired to one another, and the message loop run until the main
// screen closes. The entry point of install.exe calls it with the real
// Windows API and window system; the tests with a machine in memory and
// the headless backend.
#pragma once

#include <string>
#include <vector>

#include "sys/system.h"
#include "ui/application.h"

namespace zuv::app {

inline constexpr const char* ApplicationTitle = "ZUV - Setup";

// arguments: the command line after the program's name.
void RunSetup(ui::Application& app, sys::System& system, const std::vector<std::string>& arguments);

}  // namespace zuv::app

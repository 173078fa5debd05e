// Starting the installed program through the Windows shell.
#pragma once

#include <string>

#include "sys/system.h"

namespace zuv::shell {

// The show command that shows the program's window normally (SW_SHOW).
constexpr int ShowNormally = 5;

// Opens file with its default verb, with the given parameters and working
// directory; true when the shell started it. The setup goes on either way:
// a program that cannot be started is simply not there for the user.
bool LaunchWithShell(sys::System& system, const std::string& file, const std::string& parameters,
                     const std::string& directory, int showCommand);

}  // namespace zuv::shell

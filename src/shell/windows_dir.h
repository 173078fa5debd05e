// The Windows directory as the setup uses it: the start-up derives the work
// directory and the system drive from it, the engine and the shortcut maker
// the shell folders.
#pragma once

#include <string>

#include "sys/system.h"

namespace zuv::shell {

// The whole directory as Windows gives it (no trailing "\" unless it is a
// drive root), however long it is.
std::string GetWindowsDir(sys::System& system);

}  // namespace zuv::shell

// The programs a distribution carries besides the set: install.exe beside
// it and uninstaller.exe in it. They are taken from the directory --runtime
// names; without it, from beside zuvset's own program (where the builds put
// them), else from ../share/zuv-setup next to it (where an installed zuvset
// has them).
#pragma once

#include <string>

#include "options.h"
#include "sys/system.h"

namespace zuv::zuvset {

inline constexpr const char* RuntimeShareDirectory = "share/zuv-setup";

// The program file name (install.exe or uninstaller.exe) as it lies in the
// runtime; media::ESetBuildError, saying where it was looked for, when it
// is not there.
std::string RuntimeFile(sys::System& system, const BuildOptions& options, const std::string& name);

}  // namespace zuv::zuvset

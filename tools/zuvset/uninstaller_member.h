// The uninstaller a set can carry for the products it installs:
// uninstaller.exe, taken from the runtime (runtime_files.h) unless
// --uninstaller names another file, and stored under the name the
// installation looks for in the installation directory.
#pragma once

#include <string>
#include <vector>

#include "media/set_builder.h"
#include "options.h"
#include "sys/system.h"

namespace zuv::zuvset {

inline constexpr const char* UninstallerMemberName = "uninstaller.exe";

// The file to store; media::ESetBuildError when it is not there.
std::string UninstallerSource(sys::System& system, const BuildOptions& options);

// Whether some archive already holds the uninstaller.
bool HoldsUninstaller(const std::vector<media::SetArchive>& archives);

}  // namespace zuv::zuvset

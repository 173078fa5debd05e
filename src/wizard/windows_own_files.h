// The files of Windows itself, as they lie in the Windows or system
// directory or a drive root: configuration and boot files, the registry's
// files, and the programs and libraries without which Windows does not
// start. A setup must never take one for its own: the uninstaller refuses
// to delete them, and zuvset lint warns an author who names one.
#pragma once

#include <string>

namespace zuv::wizard {

// name: a bare file name, in any letter case.
bool IsWindowsOwnFile(const std::string& name);

}  // namespace zuv::wizard

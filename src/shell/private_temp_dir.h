// A directory of the run's own below the Windows Temp directory: the setup's
// work directory, where the set is expanded before its files are installed,
// and the uninstaller's place for the copy of itself that finishes its work.
// Both programs run as administrator, and every user may create folders in
// the Windows Temp directory: a fixed name there could be made in advance,
// or turned into a junction, by someone who then swaps the files the
// program installs and runs, or has the clean-up empty a folder of their
// choosing. So each run makes a directory of its own there, fresh, under a
// name nobody can guess, open to SYSTEM, the Administrators and the user
// running the program alone.
#pragma once

#include <string>
#include <string_view>

#include "sys/system.h"

namespace zuv::shell {

// Makes the directory below the Windows directory's "Temp", named prefix
// and eight hex digits, and returns its path (no trailing "\"). Returns ""
// when no directory could be made; the system's LastError tells why.
std::string MakePrivateTempDir(sys::System& system, std::string_view prefix);

// The setup's work directory: "zuv-" and the digits.
inline std::string MakeWorkDir(sys::System& system) { return MakePrivateTempDir(system, "zuv-"); }

}  // namespace zuv::shell

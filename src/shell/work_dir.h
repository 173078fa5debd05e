// The run's work directory, where the set is expanded before its files are
// installed. The setup runs as administrator, and every user may create
// folders in the Windows Temp directory: a fixed name there could be made
// in advance, or turned into a junction, by someone who then swaps the
// files the engine installs and launches, or has the clean-up empty a
// folder of their choosing. So each run makes a directory of its own there,
// fresh, under a name nobody can guess, open to SYSTEM, the Administrators
// and the user running the setup alone.
#pragma once

#include <string>

#include "sys/system.h"

namespace zuv::shell {

// Makes the run's work directory below the Windows directory's "Temp" and
// returns its path (no trailing "\"). Returns "" when no directory could
// be made; the system's LastError tells why.
std::string MakeWorkDir(sys::System& system);

}  // namespace zuv::shell

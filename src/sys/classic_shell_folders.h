// Where Windows 95 and 98 keep the shell's folders: fixed subdirectories of
// the Windows directory, shared by every user. The memory machine's folders
// default to them, and a setup falls back to them on a Windows whose shell
// names none.
#pragma once

#include <string>

#include "sys/system.h"

namespace zuv::sys {

// "Desktop", "Start Menu" or "Start Menu\Programs" below the Windows
// directory (given without a trailing "\"), for the common and the user's
// folder alike; "Program Files" on the Windows directory's drive; empty for
// the folders of user profiles, which those Windows do not have.
std::string ClassicShellFolder(const std::string& windowsDir, ShellFolder folder);

}  // namespace zuv::sys

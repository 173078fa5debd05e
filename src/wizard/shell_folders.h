// The three folders of the shell that shortcuts go to: the desktop, the
// Start menu and its Programs folder, where Windows shows them to the user.
// The shortcut maker writes its links there and the uninstall record names
// them, from the same answer, so what is made is what is removed.
#pragma once

#include <string>
#include <vector>

#include "sys/system.h"

namespace zuv::wizard {

struct ShellFolders {
    std::string desktop;    // each without a trailing "\"
    std::string startMenu;
    std::string programs;   // the Start menu's Programs folder

    bool operator==(const ShellFolders&) const = default;
};

// For each of the three: the folder every user sees, when it can be
// written; otherwise the current user's own; the Windows directory's only
// where the shell names neither.
ShellFolders FindShellFolders(sys::System& system);

// "Desktop", "Start Menu" and "Start Menu\Programs" below the Windows
// directory, where Windows 95 and 98 keep them.
ShellFolders ClassicShellFolders(const std::string& windowsDir);

// Every folder some installation may have put its shortcuts in: the
// shell's three for every user and for the current one, then the Windows
// directory's of older records; each once.
std::vector<std::string> EveryShortcutFolder(sys::System& system);

// Whether a new entry can be made in the directory. A subdirectory of a
// fresh name is made and removed again: nothing is left behind, and
// nothing that was there is touched.
bool CanWriteIn(sys::System& system, const std::string& directory);

}  // namespace zuv::wizard

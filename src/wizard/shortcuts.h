// The shortcut maker: writes the shell links (.lnk) of one program at a time
// on the desktop, in the Start menu and in a program folder, as the
// installation engine sets its properties for each shortcut entry. The
// wizard owns one, Shortcuts1. COM must be initialised on the calling thread.
#pragma once

#include <string>
#include <vector>

#include "sys/system.h"
#include "wizard/shortcut_layout.h"

namespace zuv::wizard {

class TShortcuts {
public:
    // Finds the shell folders the links go to and fills FolderList from
    // the Programs folder.
    explicit TShortcuts(sys::System& system);

    std::string RunProgram;   // full path of the program the shortcut starts
    std::string Folder;       // the program folder (program group)
    std::string ProgramName;  // the shortcut's name, also its file name without ".lnk"
    bool Desktop = false;
    bool StartMenu = false;
    bool FolderDesktop = false;
    bool FolderStartMenu = false;
    std::vector<std::string> FolderList;  // names found in the Programs folder
    std::string IconFile;                 // file holding the icon (index 0 is used)

    // The names in the Programs folder, directories and plain files alike,
    // without hidden and system entries, names beginning with "." and links.
    void LoadFolderList();

    // Saves one link (target, its directory as working directory, icon) to
    // every file of the current layout, making the program folders first
    // and overwriting existing links. A link that cannot be saved raises
    // EShortcutError after the others have been tried.
    void CreateShortcuts();

    // The folders the links go to, found once when the maker was made.
    const ShellFolders& Folders() const { return folders_; }
    // Where the current properties put the links.
    ShortcutLayout Layout() const;

private:
    sys::System& system_;
    ShellFolders folders_;
};

}  // namespace zuv::wizard

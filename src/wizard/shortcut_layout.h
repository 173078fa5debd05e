// Where the shortcuts of one program go, and what the uninstall record notes
// for them, below the three shell folders (the desktop, the Start menu and
// its Programs folder). Both tables live here so that the files written and
// the files recorded for removal cannot drift apart.
#pragma once

#include <string>
#include <vector>

#include "wizard/shell_folders.h"

namespace zuv::wizard {

struct ShortcutLayout {
    ShellFolders shellFolders;
    std::string folder;       // the program folder (program group)
    std::string programName;  // the shortcut's name: its file name without ".lnk"
    bool desktop = false;          // a shortcut directly on the desktop
    bool startMenu = false;        // a shortcut directly in the Start menu
    bool folderDesktop = false;    // the program folder on the desktop (and under Programs)
    bool folderStartMenu = false;  // the program folder directly in the Start menu
};

enum class RecordSection { Unins, Folders };

// One key of the uninstall record (its value is always empty).
struct RecordEntry {
    RecordSection section = RecordSection::Unins;
    std::string key;

    bool operator==(const RecordEntry&) const = default;
};

// The record's keys for one shortcut, in the order they are written: the
// program folders that were made ("Folders") and name patterns covering the
// link files ("UNINS").
std::vector<RecordEntry> ShortcutRecordEntries(const ShortcutLayout& layout);

struct ShortcutFile {
    std::string linkFile;
    // The program folder the link lies in, with a trailing "\", made before
    // the link is saved; empty for a link directly on the desktop or in the
    // Start menu, whose folders are taken as they are.
    std::string folderDir;

    bool operator==(const ShortcutFile&) const = default;
};

// The link files for one shortcut, in the order they are saved.
std::vector<ShortcutFile> ShortcutFiles(const ShortcutLayout& layout);

}  // namespace zuv::wizard

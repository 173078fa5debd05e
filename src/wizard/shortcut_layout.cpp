/*
 * Turns the four placement flags into two lists, the link files to save and the record keys for
 * their removal. Both build their paths from the same three directory helpers, so a link
 * "Edit.lnk" in a folder is matched by the key "Edit.*" for that folder. Nothing here touches the
 * disk, and a change to where links go must be made in both lists.
 */
#include "wizard/shortcut_layout.h"

namespace zuv::wizard {

namespace {

// The shell folders with a trailing "\".
std::string DesktopDir(const ShortcutLayout& layout) { return layout.shellFolders.desktop + "\\"; }
std::string StartMenuDir(const ShortcutLayout& layout) { return layout.shellFolders.startMenu + "\\"; }
std::string ProgramsDir(const ShortcutLayout& layout) { return layout.shellFolders.programs + "\\"; }

// The program folder below a shell folder (which ends in "\").
void RecordProgramFolder(const ShortcutLayout& layout, const std::string& shellDir,
                         std::vector<RecordEntry>& entries) {
    const std::string folderDir = shellDir + layout.folder;
    entries.push_back({RecordSection::Folders, folderDir});
    entries.push_back({RecordSection::Unins, folderDir + "\\" + layout.programName + ".*"});
}

// With shellDir "C:\Desk\", folder "Tools" and name "Edit" this gives the link
// "C:\Desk\Tools\Edit.lnk" and the folder "C:\Desk\Tools\".
ShortcutFile InProgramFolder(const ShortcutLayout& layout, const std::string& shellDir) {
    const std::string folderDir = shellDir + layout.folder + "\\";
    return {folderDir + layout.programName + ".lnk", folderDir};
}

// The empty folder tells CreateShortcuts that there is no directory to make.
ShortcutFile InShellFolder(const ShortcutLayout& layout, const std::string& shellDir) {
    return {shellDir + layout.programName + ".lnk", ""};
}

}  // namespace

// Gives two keys with every flag off, those for Programs, and eight with all four set.
std::vector<RecordEntry> ShortcutRecordEntries(const ShortcutLayout& layout) {
    std::vector<RecordEntry> entries;
    if (layout.folderDesktop) RecordProgramFolder(layout, DesktopDir(layout), entries);
    // "Name.*" covers the link whatever extension the shell gave it.
    if (layout.desktop) entries.push_back({RecordSection::Unins, DesktopDir(layout) + layout.programName + ".*"});
    if (layout.startMenu) entries.push_back({RecordSection::Unins, StartMenuDir(layout) + layout.programName + ".*"});
    if (layout.folderStartMenu) RecordProgramFolder(layout, StartMenuDir(layout), entries);
    // Recorded in every case, also when only the Start-menu folder is chosen
    // and no link is made under Programs.
    RecordProgramFolder(layout, ProgramsDir(layout), entries);
    return entries;
}

std::vector<ShortcutFile> ShortcutFiles(const ShortcutLayout& layout) {
    std::vector<ShortcutFile> files;
    if (layout.folderDesktop) {
        files.push_back(InProgramFolder(layout, DesktopDir(layout)));
        files.push_back(InProgramFolder(layout, ProgramsDir(layout)));
    }
    if (layout.folderStartMenu) files.push_back(InProgramFolder(layout, StartMenuDir(layout)));
    // Without a chosen program folder the link goes to one under Programs, so the list is never
    // empty, even with every flag off.
    if (!layout.folderDesktop && !layout.folderStartMenu) {
        files.push_back(InProgramFolder(layout, ProgramsDir(layout)));
    }
    if (layout.desktop) files.push_back(InShellFolder(layout, DesktopDir(layout)));
    if (layout.startMenu) files.push_back(InShellFolder(layout, StartMenuDir(layout)));
    return files;
}

}  // namespace zuv::wizard

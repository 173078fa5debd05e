/*
 * Writes the links for whatever the public properties hold when CreateShortcuts is called. They
 * are not reset afterwards, so values from one shortcut carry over to the next unless set again.
 * The shell folders are looked up once, on construction, and serve both the folder list and every
 * layout.
 */
#include "wizard/shortcuts.h"

#include <optional>

#include "shell/file_utils.h"
#include "shell/path_parts.h"
#include "sys/ascii.h"
#include "wizard/errors.h"

namespace zuv::wizard {

TShortcuts::TShortcuts(sys::System& system) : system_(system), folders_(FindShellFolders(system)) {
    LoadFolderList();
}

void TShortcuts::LoadFolderList() {
    FolderList.clear();
    const std::string pattern = folders_.programs + "\\*.*";
    for (const sys::FoundFile& found : system_.FindFiles(pattern, sys::attr::Directory)) {
        // The empty test guards front(), which is undefined on an empty string.
        if (found.name.empty() || found.name.front() == '.') continue;
        if (sys::UpperAscii(found.name).find(".LNK") != std::string::npos) continue;
        FolderList.push_back(found.name);
    }
}

void TShortcuts::CreateShortcuts() {
    const sys::ShellLink link{RunProgram, shell::ExtractFilePath(RunProgram), IconFile, 0};
    std::optional<EShortcutError> firstFailure;
    for (const ShortcutFile& file : ShortcutFiles(Layout())) {
        if (!file.folderDir.empty()) shell::MakeDirectoryPath(system_, file.folderDir);
        // The error is read right after the failing save, before the next link's calls can replace
        // it; later failures are not kept.
        if (!system_.SaveShellLink(file.linkFile, link) && !firstFailure) {
            firstFailure.emplace(file.linkFile, sys::ErrorText(system_.LastError()));
        }
    }
    if (firstFailure) throw *firstFailure;
}

ShortcutLayout TShortcuts::Layout() const {
    return {folders_, Folder, ProgramName, Desktop, StartMenu, FolderDesktop, FolderStartMenu};
}

}  // namespace zuv::wizard

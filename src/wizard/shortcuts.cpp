#include "wizard/shortcuts.h"

#include <optional>

#include "shell/shared_routines.h"
#include "sys/ascii.h"
#include "wizard/errors.h"

namespace zuv::wizard {

namespace {

// Up to and including the last "\"; empty when there is none.
std::string DirectoryPart(const std::string& path) {
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

TShortcuts::TShortcuts(sys::System& system) : system_(system) { LoadFolderList(); }

void TShortcuts::LoadFolderList() {
    FolderList.clear();
    const std::string pattern = ProgramsDir(shell::GetWindowsDir(system_)) + "*.*";
    for (const sys::FoundFile& found : system_.FindFiles(pattern, sys::attr::Directory)) {
        if (found.name.empty() || found.name.front() == '.') continue;
        if (sys::UpperAscii(found.name).find(".LNK") != std::string::npos) continue;
        FolderList.push_back(found.name);
    }
}

void TShortcuts::CreateShortcuts() {
    const sys::ShellLink link{RunProgram, DirectoryPart(RunProgram), IconFile, 0};
    std::optional<EShortcutError> firstFailure;
    for (const ShortcutFile& file : ShortcutFiles(Layout(shell::GetWindowsDir(system_)))) {
        if (!file.folderDir.empty()) shell::MakeDirectoryPath(system_, file.folderDir);
        if (!system_.SaveShellLink(file.linkFile, link) && !firstFailure) {
            firstFailure.emplace(file.linkFile, sys::ErrorText(system_.LastError()));
        }
    }
    if (firstFailure) throw *firstFailure;
}

ShortcutLayout TShortcuts::Layout(const std::string& windowsDir) const {
    return {windowsDir, Folder, ProgramName, Desktop, StartMenu, FolderDesktop, FolderStartMenu};
}

}  // namespace zuv::wizard

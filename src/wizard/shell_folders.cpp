/*
 * Decides where shortcuts go by asking the shell for its folders and finding out by trial whether
 * the shared one can be written. FindShellFolders settles the desktop, the Start menu and Programs
 * separately, so one result may mix shared and personal folders. EveryShortcutFolder makes no
 * write test and gathers all the candidates instead.
 */
#include "wizard/shell_folders.h"

#include <algorithm>

#include "shell/windows_dir.h"
#include "sys/ascii.h"
#include "sys/classic_shell_folders.h"

namespace zuv::wizard {

namespace {

// Names tried for the probe before giving up on a directory full of them.
constexpr int ProbeNames = 16;

std::string Choose(sys::System& system, sys::ShellFolder common, sys::ShellFolder own, const std::string& classic) {
    const std::string everyUser = system.GetShellFolder(common);
    // The empty test must come first: probing an empty path would try "\~zuvprobe0", in the root
    // of the current drive.
    if (!everyUser.empty() && CanWriteIn(system, everyUser)) return everyUser;
    const std::string user = system.GetShellFolder(own);
    if (!user.empty()) return user;
    // The shell's folder, even unwritable, is the one the user looks in.
    if (!everyUser.empty()) return everyUser;
    return classic;
}

}  // namespace

bool CanWriteIn(sys::System& system, const std::string& directory) {
    for (int i = 0; i < ProbeNames; ++i) {
        const std::string probe = directory + "\\~zuvprobe" + std::to_string(i);
        if (system.CreateDirectory(probe)) {
            system.RemoveDirectory(probe);
            return true;
        }
        // Only a taken name is worth another try: if "~zuvprobe0" exists, "~zuvprobe1" is next.
        // Any other error ends the test at once.
        if (system.LastError() != sys::Error::AlreadyExists) return false;
    }
    // All 16 names are taken. This counts as not writable, so Choose goes on to ask for the user's
    // own folder.
    return false;
}

ShellFolders ClassicShellFolders(const std::string& windowsDir) {
    return {sys::ClassicShellFolder(windowsDir, sys::ShellFolder::Desktop),
            sys::ClassicShellFolder(windowsDir, sys::ShellFolder::StartMenu),
            sys::ClassicShellFolder(windowsDir, sys::ShellFolder::Programs)};
}

std::vector<std::string> EveryShortcutFolder(sys::System& system) {
    std::vector<std::string> folders;
    const auto add = [&](const std::string& folder) {
        const auto same = [&](const std::string& known) { return sys::EqualsIgnoringCase(known, folder); };
        // The spelling added first stays: "C:\WINDOWS\Desktop" after "C:\Windows\Desktop" adds
        // nothing. The linear search is enough for at most nine folders.
        if (!folder.empty() && std::none_of(folders.begin(), folders.end(), same)) folders.push_back(folder);
    };
    using sys::ShellFolder;
    for (const ShellFolder folder : {ShellFolder::CommonDesktop, ShellFolder::CommonStartMenu, ShellFolder::CommonPrograms,
                                     ShellFolder::Desktop, ShellFolder::StartMenu, ShellFolder::Programs}) {
        add(system.GetShellFolder(folder));
    }
    const ShellFolders classic = ClassicShellFolders(shell::GetWindowsDir(system));
    for (const std::string& folder : {classic.desktop, classic.startMenu, classic.programs}) add(folder);
    return folders;
}

ShellFolders FindShellFolders(sys::System& system) {
    const ShellFolders classic = ClassicShellFolders(shell::GetWindowsDir(system));
    return {Choose(system, sys::ShellFolder::CommonDesktop, sys::ShellFolder::Desktop, classic.desktop),
            Choose(system, sys::ShellFolder::CommonStartMenu, sys::ShellFolder::StartMenu, classic.startMenu),
            Choose(system, sys::ShellFolder::CommonPrograms, sys::ShellFolder::Programs, classic.programs)};
}

}  // namespace zuv::wizard

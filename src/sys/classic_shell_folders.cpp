/*
 * Builds each folder's path from text alone, without checking that it exists; the common and the
 * user's variant share one result.
 */
#include "sys/classic_shell_folders.h"

namespace zuv::sys {

std::string ClassicShellFolder(const std::string& windowsDir, ShellFolder folder) {
    switch (folder) {
    case ShellFolder::CommonDesktop:
    case ShellFolder::Desktop: return windowsDir + "\\Desktop";
    case ShellFolder::CommonStartMenu:
    case ShellFolder::StartMenu: return windowsDir + "\\Start Menu";
    case ShellFolder::CommonPrograms:
    case ShellFolder::Programs: return windowsDir + "\\Start Menu\\Programs";
    // The first three characters are the drive root: "C:\WINDOWS" gives "C:\" and so "C:\Program
    // Files".
    case ShellFolder::ProgramFiles: return windowsDir.substr(0, 3) + "Program Files";
    case ShellFolder::Profile:
    case ShellFolder::Documents:
    case ShellFolder::AppData:
    case ShellFolder::LocalAppData:
    case ShellFolder::CommonDocuments:
    case ShellFolder::CommonAppData: break;
    }
    return "";
}

}  // namespace zuv::sys

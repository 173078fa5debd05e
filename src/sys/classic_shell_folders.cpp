#include "sys/classic_shell_folders.h"

namespace zuv::sys {

std::string ClassicShellFolder(const std::string& windowsDir, ShellFolder folder) {
    switch (folder) {
    case ShellFolder::CommonDesktop:
    case ShellFolder::Desktop: return windowsDir + "\\Desktop";
    case ShellFolder::CommonStartMenu:
    case ShellFolder::StartMenu: return windowsDir + "\\Start Menu";
    case ShellFolder::CommonPrograms:
    case ShellFolder::Programs: break;
    }
    return windowsDir + "\\Start Menu\\Programs";
}

}  // namespace zuv::sys

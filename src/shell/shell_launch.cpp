#include "shell/shell_launch.h"

namespace zuv::shell {

void LaunchWithShell(sys::System& system, const std::string& file, const std::string& parameters,
                     const std::string& directory, int showCommand) {
    system.ShellOpen(file, parameters, directory, showCommand);
}

}  // namespace zuv::shell

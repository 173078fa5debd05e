#include "shell/shell_launch.h"

namespace zuv::shell {

bool LaunchWithShell(sys::System& system, const std::string& file, const std::string& parameters,
                     const std::string& directory, int showCommand) {
    // ShellExecute's results up to 32 are errors.
    return system.ShellOpen(file, parameters, directory, showCommand) > 32;
}

}  // namespace zuv::shell

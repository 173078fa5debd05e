#include "shell/windows_dir.h"

namespace zuv::shell {

// A fixed buffer of 144 bytes would cut a longer directory and send the work
// directory, the shell folders and the INI file somewhere else entirely;
// the whole text is taken instead.
std::string GetWindowsDir(sys::System& system) { return system.GetWindowsDirectory(); }

}  // namespace zuv::shell

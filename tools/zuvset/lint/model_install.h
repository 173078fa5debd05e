// The install lint imagines: the script's directory entries resolved by the
// engine's own rules on a typical machine (Windows in C:\WINDOWS, the system
// drive C:\) with the destination the wizard offers by default.
#pragma once

#include <string>
#include <vector>

#include "shell/setup_state.h"
#include "wizard/directory_tags.h"

namespace zuv::lint {

struct ModelInstall {
    wizard::TagBases bases;
    std::vector<wizard::ResolvedDir> dirs;  // one per directory entry, in order

    // The first directory entry's directory for tag (upper-cased), or null.
    const wizard::ResolvedDir* DirOf(const std::string& tag) const;
};

ModelInstall ResolveOnModel(const shell::SetupState& state);

// Whether two directories are the same place: compared without regard to
// case, "." and ".." steps taken, a trailing "\" ignored.
bool SameDirectory(const std::string& a, const std::string& b);

}  // namespace zuv::lint

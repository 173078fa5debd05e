// The last step of a removal: the uninstaller's own file, which cannot be
// deleted while the program runs from it, and the installation directory,
// which holds nothing else by then. The Windows program hands both to a
// copy of itself that outlives it; tests remove them on the spot.
#pragma once

#include <string>

namespace zuv::uninstaller {

class ProgramRemoval {
public:
    virtual ~ProgramRemoval() = default;

    // Arranges for the file, then the directory (empty: none), to be
    // removed once the program has ended. False, with the reason, when it
    // cannot be arranged.
    virtual bool RemoveAfterExit(const std::string& programFile, const std::string& directory,
                                 std::string& reason) = 0;
};

}  // namespace zuv::uninstaller

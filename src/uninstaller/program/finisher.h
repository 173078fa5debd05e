// How the uninstaller's own file goes. A running program cannot delete its
// file, so the uninstaller copies itself into a private directory of its
// own below the Windows Temp directory (made as the setup makes its work
// directory: fresh, unguessable, open to SYSTEM, the Administrators and
// the user alone, since the copy runs with the uninstaller's rights) and
// starts the copy, the finisher, with a switch of its own; the finisher
// waits for the uninstaller to end, deletes its file and then the
// installation directory, and ends. Before the copy starts, it is opened
// for deletion on close with a handle the copy inherits: its file goes with
// that handle when the copy ends; the directory, empty by then, is marked
// for removal when Windows next starts. Whatever of this cannot be done is
// marked for deletion then too.
#pragma once

#include <string>

#include "sys/system.h"
#include "uninstaller/program_removal.h"

namespace zuv::uninstaller {

class FinisherRemoval final : public ProgramRemoval {
public:
    explicit FinisherRemoval(sys::System& system) : system_(system) {}
    bool RemoveAfterExit(const std::string& programFile, const std::string& directory, std::string& reason) override;

private:
    sys::System& system_;
};

// Whether the command line starts the finisher.
bool IsFinisherCommand(const std::string& commandLine);
// The finisher's whole run; returns its exit code.
int RunFinisher(const std::string& commandLine);

}  // namespace zuv::uninstaller

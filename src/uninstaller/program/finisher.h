// How the uninstaller's own file goes. A running program cannot delete its
// file, so the uninstaller copies itself into the temporary directory and
// starts the copy, the finisher, with a switch of its own; the finisher
// waits for the uninstaller to end, deletes its file and then the
// installation directory, and ends. Before the copy starts, it is opened
// for deletion on close with a handle the copy inherits: its file goes with
// that handle when the copy ends, so nothing is left behind. Whatever of
// this cannot be done is marked for deletion when Windows next starts.
#pragma once

#include <string>

#include "uninstaller/program_removal.h"

namespace zuv::uninstaller {

class FinisherRemoval final : public ProgramRemoval {
public:
    bool RemoveAfterExit(const std::string& programFile, const std::string& directory, std::string& reason) override;
};

// Whether the command line starts the finisher.
bool IsFinisherCommand(const std::string& commandLine);
// The finisher's whole run; returns its exit code.
int RunFinisher(const std::string& commandLine);

}  // namespace zuv::uninstaller

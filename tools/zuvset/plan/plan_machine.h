// One installation for a plan: a Windows machine in memory laid out as the
// settings say, the forms install.exe makes over the headless backend, the
// script read and the wizard preset as the main screen does it, the work
// directory filled as the preparing stage leaves it, the wizard led to its
// ready page with the defaults it offers (the destination and the install
// type as the settings choose) and Install pressed. What happened is kept
// in order: every line the engine logged and every message box it showed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "shell/setup_state.h"
#include "sys/memory/memory_system.h"

namespace zuv::plan {

struct EngineEvent {
    enum class Kind { Log, Box };
    Kind kind = Kind::Log;
    std::string text;
};

// A shell folder of the machine and the name the plan gives it.
struct FolderName {
    std::string path;
    std::string name;  // "<Desktop>", "<Start Menu>", "<Programs>"
};

struct EngineRun {
    std::unique_ptr<sys::MemorySystem> machine;  // as the installation left it
    shell::SetupState state;                     // likewise: the launch program resolved
    std::vector<EngineEvent> events;             // from Install on
    std::vector<FolderName> shellFolders;
    std::string failure;  // the message of a failure that ended the run
};

// Installs on a fresh machine where the files named in existingFiles are
// there (empty) beforehand; every question the engine asks is answered Yes.
EngineRun InstallOnMachine(const PlanInput& input, const std::vector<std::string>& existingFiles);

}  // namespace zuv::plan

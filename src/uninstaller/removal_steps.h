// The order in which an installation is removed, from its record: every
// recorded file or pattern, every recorded program folder, the directories
// below the installation directory that held recorded files (the record
// names no directories of its own there), the installation's "Setup"
// directory, the installation directory (which can only go with the
// uninstaller itself), the Add/Remove Programs entry, the record, and last
// the uninstaller's own file. Directories go the deepest first, so that
// one inside another goes before it, and only when empty.
#pragma once

#include <string>
#include <vector>

#include "wizard/uninstall_record.h"

namespace zuv::uninstaller {

// Where the installation lies: the uninstaller runs from its directory,
// beside the record.
struct InstallPlaces {
    std::string installDir;   // without a trailing "\"
    std::string recordFile;   // installDir + "\uninstall.cfg"
    std::string programFile;  // the running uninstaller
};

// The places of an uninstaller whose own file is programFile.
InstallPlaces PlacesOf(const std::string& programFile);

enum class StepKind {
    Recorded,       // a path or pattern of "UNINS"
    Folder,         // a program folder of "Folders", if empty
    FileDir,        // a directory below the installation directory that held recorded files, if empty
    SetupDir,       // the installation's "Setup", if empty
    InstallDir,     // the installation directory: checked that nothing else is left in it
    RegistryEntry,  // the Add/Remove Programs entry (a key below HKEY_LOCAL_MACHINE)
    Record,
    Program,        // the uninstaller's own file, and the installation directory with it
};

struct RemovalStep {
    StepKind kind;
    std::string target;

    bool operator==(const RemovalStep&) const = default;
};

std::vector<RemovalStep> PlanRemoval(const wizard::RecordedInstallation& record, const InstallPlaces& places);

// The step's item as the user reads it.
std::string ItemName(const RemovalStep& step);

}  // namespace zuv::uninstaller

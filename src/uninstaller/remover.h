// Carries out the steps of a removal one at a time, under the safety rules,
// and tells the report what became of each thing.
#pragma once

#include <string>

#include "sys/system.h"
#include "uninstaller/program_removal.h"
#include "uninstaller/removal_report.h"
#include "uninstaller/removal_safety.h"
#include "uninstaller/removal_steps.h"

namespace zuv::uninstaller {

class Remover {
public:
    Remover(sys::System& system, const RemovalSafety& safety, const InstallPlaces& places,
            ProgramRemoval& programRemoval, RemovalReport& report);

    void Carry(const RemovalStep& step);

private:
    void RemoveRecorded(const std::string& key);
    void DeleteMatching(const std::string& directory, const std::string& name);
    // A file named by its full path, unless a safety rule keeps it.
    void DeleteExact(const std::string& path);
    void DeleteOne(const std::string& path);
    void RemoveFolder(const std::string& recorded);
    // A directory of recorded files, only below the installation directory.
    void RemoveFileDir(const std::string& recorded);
    void CheckInstallDir();
    void RemoveRegistryEntry(const std::string& key);
    void RemoveProgram();
    // The record and the uninstaller have steps of their own, at the end.
    bool HasOwnStep(const std::string& path) const;

    sys::System& system_;
    const RemovalSafety& safety_;
    InstallPlaces places_;
    ProgramRemoval& programRemoval_;
    RemovalReport& report_;
    bool installDirLeftEmpty_ = false;  // nothing but the record and the uninstaller in it
};

}  // namespace zuv::uninstaller

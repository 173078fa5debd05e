/*
 * Turns the record into an ordered list of steps without touching the disk; whether a target may
 * really go is decided when its step is carried out. The uninstaller's own path supplies the
 * installation directory, against which recorded files are compared as text.
 */
#include "uninstaller/removal_steps.h"

#include <algorithm>

#include "shell/path_parts.h"
#include "sys/ascii.h"

namespace zuv::uninstaller {

namespace {

std::size_t Depth(const std::string& path) { return static_cast<std::size_t>(std::count(path.begin(), path.end(), '\\')); }

// "C:\A\B" has depth 2 and "C:\A" depth 1, so the inner one comes first; directories of equal
// depth keep the order they had.
void DeepestFirst(std::vector<std::string>& directories) {
    std::stable_sort(directories.begin(), directories.end(),
                     [](const std::string& a, const std::string& b) { return Depth(a) > Depth(b); });
}

// The directories between the recorded files and the installation
// directory, each once.
std::vector<std::string> FileDirs(const std::vector<std::string>& files, const std::string& installDir) {
    const std::string below = sys::UpperAscii(installDir) + "\\";
    std::vector<std::string> directories;
    std::vector<std::string> seen;
    for (const std::string& file : files) {
        if (file.find_first_of("*?") != std::string::npos || !sys::UpperAscii(file).starts_with(below)) continue;
        // Walks up from the file. With "C:\App" as installation directory, "C:\App\Bin\X\a.dll"
        // gives "C:\App\Bin\X" and "C:\App\Bin"; "C:\App" has 6 characters against the 7 of
        // "C:\App\" and ends the walk.
        for (std::string directory = file.substr(0, file.rfind('\\')); directory.size() >= below.size();
             directory = directory.substr(0, directory.rfind('\\'))) {
            const std::string upper = sys::UpperAscii(directory);
            // A directory seen before has had its parents added too, so the walk can stop here.
            if (std::find(seen.begin(), seen.end(), upper) != seen.end()) break;
            seen.push_back(upper);
            directories.push_back(directory);
        }
    }
    DeepestFirst(directories);
    return directories;
}

}  // namespace

InstallPlaces PlacesOf(const std::string& programFile) {
    std::string installDir = shell::ExtractFilePath(programFile);
    if (installDir.size() > 3 && installDir.ends_with("\\")) installDir.pop_back();
    return {installDir, installDir + "\\" + wizard::UninstallRecordName, programFile};
}

std::vector<RemovalStep> PlanRemoval(const wizard::RecordedInstallation& record, const InstallPlaces& places) {
    std::vector<RemovalStep> steps;
    for (const std::string& key : record.files) steps.push_back({StepKind::Recorded, key});
    std::vector<std::string> folders = record.folders;
    DeepestFirst(folders);
    for (const std::string& folder : folders) steps.push_back({StepKind::Folder, folder});
    for (const std::string& directory : FileDirs(record.files, places.installDir)) {
        steps.push_back({StepKind::FileDir, directory});
    }
    steps.push_back({StepKind::SetupDir, places.installDir + "\\Setup"});
    // This must stay before the Program step, which relies on what the check finds.
    steps.push_back({StepKind::InstallDir, places.installDir});
    steps.push_back({StepKind::RegistryEntry, wizard::UninstallKey(record.title)});
    steps.push_back({StepKind::Record, places.recordFile});
    steps.push_back({StepKind::Program, places.programFile});
    return steps;
}

std::string ItemName(const RemovalStep& step) {
    if (step.kind == StepKind::RegistryEntry) return "HKEY_LOCAL_MACHINE\\" + step.target;
    return step.target;
}

}  // namespace zuv::uninstaller

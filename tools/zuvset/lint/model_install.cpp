/*
 * Resolves the script's directory entries against fixed bases, so that the rules can look up a tag
 * and compare the places tags lead to. The bases must be complete before ResolveDirectories is
 * called, since it works from them.
 */
#include "lint/model_install.h"

#include "sys/ascii.h"

namespace zuv::lint {

namespace {

// The path with its "." and ".." steps taken and its letters upper-cased;
// ".." never climbs above the first step (the drive).
std::string Normalized(const std::string& path) {
    std::vector<std::string> steps;
    std::size_t start = 0;
    // The last step may be empty, after a trailing backslash, and is then dropped: "C:\a\..\b\"
    // becomes "C:\B".
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        const std::string step = sys::UpperAscii(path.substr(start, end - start));
        if (step == "..") {
            if (steps.size() > 1) steps.pop_back();
        } else if (!step.empty() && step != ".") {
            steps.push_back(step);
        }
        start = end + 1;
    }
    std::string joined;
    for (const auto& step : steps) joined += (joined.empty() ? "" : "\\") + step;
    return joined;
}

}  // namespace

const wizard::ResolvedDir* ModelInstall::DirOf(const std::string& tag) const {
    for (const auto& dir : dirs) {
        // Compares exactly, so a tag in small letters finds nothing; the pointer is valid only
        // while the model's list is.
        if (dir.tag == tag) return &dir;
    }
    return nullptr;
}

ModelInstall ResolveOnModel(const shell::SetupState& state) {
    ModelInstall model;
    model.bases.windowsDir = "C:\\WINDOWS";
    model.bases.systemDir = "C:\\WINDOWS\\SYSTEM";
    // Ends in a backslash because names are appended directly, as in "C:\Program Files\App".
    model.bases.systemDrive = "C:\\";
    // The wizard's destination before the user changes it.
    model.bases.destination =
        model.bases.systemDrive + (state.AddToProgramFiles ? "Program Files\\" : "") + state.InstallDirName;
    model.dirs = wizard::ResolveDirectories(state.DirectoryEntries, model.bases);
    return model;
}

bool SameDirectory(const std::string& a, const std::string& b) { return Normalized(a) == Normalized(b); }

}  // namespace zuv::lint

/*
 * Builds a full path by text alone, without looking at the file tree. It first picks the drive and
 * joins the rest to its base directory, then folds the components, and last trims the end of the
 * final one.
 */
#include "sys/memory/full_path.h"

#include <algorithm>
#include <vector>

#include "sys/ascii.h"
#include "sys/path_components.h"

namespace zuv::sys {

namespace {

bool HasDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

std::optional<std::string> MakeFullPath(std::string_view input, std::string_view currentDirectory) {
    std::string path(input);
    std::replace(path.begin(), path.end(), '/', '\\');
    if (path.empty() || path.starts_with("\\\\")) return std::nullopt;

    std::string drive;   // "C:"
    std::string joined;  // everything after the drive, starting with "\"
    const std::string_view currentDrive = currentDirectory.substr(0, 2);
    // The bound keeps substr from throwing when the current directory is shorter than two
    // characters.
    const std::string_view currentRest = currentDirectory.substr(std::min<std::size_t>(2, currentDirectory.size()));
    if (HasDrive(path)) {
        drive = path.substr(0, 2);
        const std::string rest = path.substr(2);
        if (rest.starts_with("\\")) {
            joined = rest;
        } else if (EqualsIgnoringCase(drive, currentDrive)) {
            drive = currentDrive;
            joined = std::string(currentRest) + "\\" + rest;
        } else {
            // Only the current drive has a current directory, so with "C:\dir" current, "D:x"
            // becomes "D:\x" but "C:x" becomes "C:\dir\x".
            joined = "\\" + rest;
        }
    } else if (path.starts_with("\\")) {
        drive = currentDrive;
        joined = path;
    } else {
        drive = currentDrive;
        joined = std::string(currentRest) + "\\" + path;
    }

    std::vector<std::string> parts = FoldPathComponents(joined, '\\');
    const bool trailingSeparator = joined.ends_with("\\");
    // After a final "." or "..", the last folded part is an earlier directory rather than the end
    // of the input, so its name must not be trimmed.
    const bool endsInDots = joined.ends_with("\\.") || joined.ends_with("\\..") || joined == "." || joined == "..";
    if (!parts.empty() && !trailingSeparator && !endsInDots) {
        std::string& last = parts.back();
        while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.pop_back();
        // A last component of blanks alone vanishes, leaving its parent.
        if (last.empty()) parts.pop_back();
    }

    std::string full = drive + "\\";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) full += "\\";
        full += parts[i];
    }
    // The root already ends in "\", so it gets no second one.
    if (trailingSeparator && !parts.empty()) full += "\\";
    return full;
}

}  // namespace zuv::sys

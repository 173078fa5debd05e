/*
 * Tells a setup's files by name, tells a temporary copy by its place and attributes, and empties a
 * directory of those files. IsTemporaryCopy resolves both sides to full paths before comparing
 * them. EmptySetupCopy does not test its directory, so a caller must have asked IsTemporaryCopy
 * first.
 */
#include "app/setup_copy.h"

#include <algorithm>
#include <cctype>

#include "shell/windows_dir.h"
#include "sys/ascii.h"

namespace zuv::app {

bool IsSetupFile(const std::string& name) {
    const std::string upper = sys::UpperAscii(name);
    if (upper == "INSTALL.EXE" || upper == "INSTALL.CFG" || upper == "LICENSE.TXT") return true;
    constexpr std::string_view segmentPrefix = "DISK.";
    // "DISK." alone is refused here, since all_of on no characters would say yes; "DISK.12" goes
    // on to the digit test.
    if (upper.size() <= segmentPrefix.size() || upper.compare(0, segmentPrefix.size(), segmentPrefix) != 0) {
        return false;
    }
    return std::all_of(upper.begin() + static_cast<std::ptrdiff_t>(segmentPrefix.size()), upper.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

namespace {

std::string WithoutTrailingBackslash(std::string path) {
    // The three characters of "C:\" stay whole, since "C:" would mean the current directory of
    // that drive.
    if (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

// Whether path lies inside root, and each folder from root's first level
// down to path itself is a directory and no reparse point.
bool LiesPlainlyInside(sys::System& system, const std::string& path, const std::string& root) {
    if (root.empty()) return false;
    // The closing backslash keeps "C:\Temp2\x" from counting as inside "C:\Temp".
    const std::string prefix = root.back() == '\\' ? root : root + "\\";
    if (path.size() <= prefix.size() || !sys::EqualsIgnoringCase(path.substr(0, prefix.size()), prefix)) return false;
    // For C:\Temp\a\b under C:\Temp the steps test C:\Temp\a, then, with end at npos, the whole
    // path. The root itself is not tested, so it may be a junction.
    for (std::size_t end = path.find('\\', prefix.size());; end = path.find('\\', end + 1)) {
        const auto attributes = system.GetAttributes(path.substr(0, end));
        if (!attributes || (*attributes & sys::attr::Directory) == 0 || (*attributes & sys::attr::ReparsePoint) != 0) {
            return false;
        }
        if (end == std::string::npos) return true;
    }
}

}  // namespace

bool IsTemporaryCopy(sys::System& system, const std::string& directory) {
    const std::string full = WithoutTrailingBackslash(system.GetFullPath(directory));
    if (full.empty()) return false;
    for (const std::string& temp : {system.GetTempDirectory(), shell::GetWindowsDir(system) + "\\Temp"}) {
        if (LiesPlainlyInside(system, full, WithoutTrailingBackslash(system.GetFullPath(temp)))) return true;
    }
    return false;
}

void EmptySetupCopy(sys::System& system, const std::string& directory) {
    if (directory.empty()) return;
    const std::string dir = WithoutTrailingBackslash(directory);
    const std::string prefix = dir.back() == '\\' ? dir : dir + "\\";
    for (const sys::FoundFile& found : system.FindFiles(prefix + "*.*", sys::attr::AnyFile)) {
        // A folder named like a segment, say disk.1, is left alone, and so the directory stays
        // too.
        if ((found.attributes & sys::attr::Directory) == 0 && IsSetupFile(found.name)) {
            system.DeleteFile(prefix + found.name);
        }
    }
    // The program entered the copy at start-up; Windows keeps a process's
    // current directory from being removed.
    if (sys::EqualsIgnoringCase(system.GetCurrentDirectory(), dir)) system.SetCurrentDirectory(prefix + "..");
    system.RemoveDirectory(dir);
}

}  // namespace zuv::app

// Directory tags: how the script's directory entries become real
// directories, how a tagged path is cut, and how the launch program's tag is
// replaced by its directory. The installation engine walks the entries with
// these rules; zuvset lint and plan use the same ones, so what they report
// is what an install would do.
#pragma once

#include <string>
#include <vector>

namespace zuv::wizard {

// Where the fixed tags point on the machine being installed.
struct TagBases {
    std::string windowsDir;   // without a trailing "\"
    std::string systemDir;    // the system directory as Windows reports it, without a trailing "\"
    std::string systemDrive;  // a drive root such as "C:\"
    std::string destination;  // the destination chosen in the wizard
};

// Which rule of the resolution gave a directory, in the order they are tried.
enum class TagRule {
    Windows,         // "<WINDOWS>"
    WindowsSystem,   // "<WINDOWS_SYSTEM>"
    ProgramFiles,    // "<PROGRAMFILES>"
    InstallDir,      // "<INSTALLDIR>": the destination, its path ignored
    Sub,             // contains "<SUB": below the installation directory
    SubOfBase,       // contains "<SUB" and "><": below the base tag it names
    SubWithoutBase,  // contains "<SUB" and "><" but no known base: the path as it is
    Alt,             // contains "<ALT": the path on the system drive
    Other,           // anything else: likewise on the system drive
};

struct ResolvedDir {
    std::string tag;        // the entry's DirTag, upper-cased
    std::string directory;  // without a trailing "\"
    TagRule rule = TagRule::Other;
};

// The installation directory as the resolution walk sees it: the
// destination when some entry is tagged "<INSTALLDIR>", else empty. It is
// found before any entry is resolved, so "<SUB" entries listed before the
// "<INSTALLDIR>" entry resolve below the destination too.
std::string FindInstallDir(const std::vector<std::string>& directoryEntries, const std::string& destination);

// One entry ("DirTag~DirPath") by the first rule that holds.
ResolvedDir ResolveDirectoryEntry(const std::string& entry, const TagBases& bases, const std::string& installDir);

// Every entry in order, one pair each; two entries with the same tag give
// two pairs.
std::vector<ResolvedDir> ResolveDirectories(const std::vector<std::string>& directoryEntries,
                                            const TagBases& bases);

// When the upper-cased launch program contains the directory's tag
// anywhere, as many characters as the tag is long are taken off its front
// and the directory and a "\" put there instead. The engine applies it for
// every resolved directory in order, each on the text the ones before left.
void RewriteLaunchProgram(std::string& launchProgram, const ResolvedDir& dir);

// A tagged path of a shortcut or INI entry, cut at its first ">": the tag
// up to and including it (upper-cased) and the path after it. Without a
// ">", the tag is empty and the path is the whole text.
struct TaggedPath {
    std::string tag;
    std::string path;
};
TaggedPath SplitTaggedPath(const std::string& text);

// The text after the first ">", or all of it when there is none: the part
// of a tagged path the wizard shows.
std::string AfterTag(const std::string& text);

}  // namespace zuv::wizard

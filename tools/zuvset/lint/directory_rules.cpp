// The directory entries: the one the installation needs, tags given twice,
// two-part tags without a base, and a destination that is a place Windows
// itself owns.
#include "lint/rules.h"
#include "shell/install_script.h"

namespace zuv::lint {

namespace {

using shell::DirectoriesSection;
using wizard::TagRule;

// A drive path counts only with the backslash after the colon, so "C:" and "C:data", which depend
// on the drive's current directory, are not absolute; neither is "\data". A path starting with two
// backslashes is.
bool IsAbsolute(const std::string& path) {
    return (path.size() >= 3 && path[1] == ':' && path[2] == '\\') || path.starts_with("\\\\");
}

// Compares each entry with those before it and reports the later one, against the first entry that
// has its tag. Three entries with one tag therefore give two findings, both naming the first.
void CheckTagsGivenTwice(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    // The key names run parallel to model.dirs, one per directory entry, so the same index serves
    // both; at() throws if the section's keys were never read.
    const auto& keys = script.readKeys.at(DirectoriesSection);
    for (std::size_t i = 0; i < model.dirs.size(); ++i) {
        const auto& dir = model.dirs[i];
        for (std::size_t j = 0; j < i; ++j) {
            const auto& earlier = model.dirs[j];
            if (earlier.tag != dir.tag) continue;
            const std::string tag = dir.tag.empty() ? "(empty)" : dir.tag;
            const std::string place = script.EntryPlace(DirectoriesSection, i);
            // The place decides the severity: two spellings of one directory only repeat the work,
            // while different directories split the files from the shortcuts and INI values that
            // point to them.
            if (SameDirectory(earlier.directory, dir.directory)) {
                findings.push_back({Severity::Warning, place,
                                    "the tag " + tag + " is that of " + keys[j] +
                                        " too: every file, shortcut and INI value tagged " + tag +
                                        " is handled twice, once for each entry"});
            } else {
                findings.push_back({Severity::Error, place,
                                    "the tag " + tag + " is that of " + keys[j] + " too: files tagged " + tag +
                                        " are installed into " + earlier.directory +
                                        " only (their work copy is gone after the first copy), while shortcuts "
                                        "and INI values tagged " + tag + " end up pointing into " + dir.directory});
            }
            break;
        }
    }
}

// Acts only on entries that the resolver marked SubWithoutBase; their directory is the path as
// written, so whether it is absolute decides between warning and error.
void CheckTwoPartTags(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    for (std::size_t i = 0; i < model.dirs.size(); ++i) {
        const auto& dir = model.dirs[i];
        if (dir.rule != TagRule::SubWithoutBase) continue;
        const std::string what = "the two-part tag " + dir.tag +
                                 " names no base the setup program knows (<WINDOWS>, <PROGRAMFILES>, "
                                 "<WINDOWS_SYSTEM>, <INSTALLDIR>): the directory is the path as written, " +
                                 (dir.directory.empty() ? std::string("which is empty") : dir.directory);
        // An empty directory is not absolute either, so it takes the error branch.
        if (IsAbsolute(dir.directory)) {
            findings.push_back({Severity::Warning, script.EntryPlace(DirectoriesSection, i), what});
        } else {
            findings.push_back({Severity::Error, script.EntryPlace(DirectoriesSection, i),
                                what + ", relative to whatever directory the setup program runs in"});
        }
    }
}

// Reports at most one finding, since each match returns. It judges the default destination of the
// model, not one the user may type later.
void CheckDestination(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    const auto& bases = model.bases;
    const std::string& destination = bases.destination;
    const std::string place =
        Place(shell::MainSection, "Install Dir", script.WrittenValue(shell::MainSection, "Install Dir").value_or(""));
    // The name is appended to the system drive, so "D:\App" becomes "C:\D:\App". This is tested
    // first because comparing such a path with the directories below would tell nothing.
    if (script.state.InstallDirName.find(':') != std::string::npos) {
        findings.push_back({Severity::Error, place,
                            "the destination offered is " + destination +
                                ", no valid path: the value is a name below the system drive, so it holds no drive"});
        return;
    }
    // Only these directories themselves match, not folders below them. An empty name gives "C:\",
    // the first row, or "C:\Program Files\" when the script adds Program Files, which matches the
    // last row because SameDirectory ignores the trailing backslash.
    const struct {
        std::string directory;
        const char* what;
    } owned[] = {
        {bases.systemDrive, "the root of the system drive"},
        {bases.windowsDir, "the Windows directory"},
        {bases.systemDir, "the Windows system directory"},
        {bases.systemDrive + "Program Files", "the Program Files directory itself"},
    };
    for (const auto& shared : owned) {
        if (!SameDirectory(destination, shared.directory)) continue;
        findings.push_back({Severity::Error, place,
                            "the destination offered is " + destination + ", " + shared.what +
                                ": install.exe, install.cfg and uninstall.cfg go there, and the uninstall record "
                                "lists every file in it for removal"});
        return;
    }
}

}  // namespace

// A missing <INSTALLDIR> entry does not end the checks: the other three still run, so one pass
// reports everything. Their order is the order of the findings.
void CheckDirectories(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    if (wizard::FindInstallDir(script.state.DirectoryEntries, model.bases.destination).empty()) {
        findings.push_back({Severity::Error, Place(DirectoriesSection),
                            "no entry is tagged <INSTALLDIR>: the installation has no directory for install.exe, "
                            "install.cfg and the uninstall record"});
    }
    CheckTagsGivenTwice(script, model, findings);
    CheckTwoPartTags(script, model, findings);
    CheckDestination(script, model, findings);
}

}  // namespace zuv::lint

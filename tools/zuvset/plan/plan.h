// zuvset plan: what an installation would do, told from an installation
// itself. The script is read, the wizard preset and led to its ready page
// and Install pressed, as install.exe does it, on a Windows machine in
// memory (the headless form backend, the memory machine); the plan is what
// the engine reported in its log and what it left on that machine. Nothing
// here resolves a tag or walks a list of the script on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wizard/uninstall_record.h"

namespace zuv::plan {

// The machine the installation is imagined on, and the user's choices.
struct PlanSettings {
    std::string windowsDir = "C:\\WINDOWS";  // a full path, no trailing "\"
    std::string systemDir;                   // empty: the Windows directory's SYSTEM32
    std::string destination;                 // empty: the one the wizard offers
    bool networkOnly = false;                // the install type; otherwise the full install
};

// A member of the set the preparing stage expands.
struct SetMember {
    std::string storedName;  // possibly with a path; expanded by its bare name
    std::uint64_t size = 0;  // bytes, expanded
};

// What the set brings into the work directory. The work copies on the
// imagined machine are empty whatever the set holds: a file's size is
// taken from its member.
struct PlanInput {
    std::string script;  // the bytes of install.cfg
    // The set's members in the order they are expanded; none: an empty file
    // for every file the script lists, their sizes unknown.
    std::optional<std::vector<SetMember>> setMembers;
    PlanSettings settings;
};

// Paths below the shell's folders begin with "<Desktop>", "<Start Menu>"
// or "<Programs>": where those are is the target machine's business.

struct PlannedDirectory {
    std::string tag;  // upper-cased, as the engine compares it
    std::string directory;
    std::string failure;  // why it could not be made; empty when it could
};

struct PlannedFile {
    std::string target;
    std::optional<std::uint64_t> size;  // bytes; unknown without the set, and for install.exe
    bool asks = false;    // the user is asked before an existing file is overwritten
    std::string failure;  // why it is not installed; empty when it is
};

struct PlannedShortcut {
    std::string programFolder;  // set for a program folder the shortcuts that follow lie in
    std::string linkFile;
    std::string program;
    std::string icon;
    std::string failure;  // a shortcut entry whose links could not be made: the engine's words
};

struct PlannedLaunch {
    std::string program;
    std::string directory;  // its working directory
    bool starts = true;     // false: the program is not there after the installation
};

struct Plan {
    std::string installing;   // the engine's first line: the product and its directory
    std::string installType;  // the engine's words for it
    std::vector<PlannedDirectory> directories;  // one per directory entry, in order
    std::vector<PlannedFile> files;             // in the order they are copied
    bool sizesKnown = false;                    // the plan was made with the set
    std::vector<PlannedShortcut> shortcuts;     // in the order they are made
    std::string iniFile;                        // where the INI entries go
    std::vector<std::string> iniEntries;        // "[section] key=value", in the order written
    std::string iniFailure;                     // why no INI entry is written
    std::string recordFile;
    std::optional<wizard::RecordedInstallation> record;
    std::string registryKey;                  // below HKEY_LOCAL_MACHINE; empty when none is written
    std::vector<std::string> registryValues;  // "name=value"
    std::optional<PlannedLaunch> launch;
    std::vector<std::string> messages;  // any other message box the user would see
    std::string failure;  // the engine's message when it ended the run early
};

// Runs the installation on the imagined machine. A script the engine
// refuses gives a plan with its message in failure and nothing else.
Plan MakePlan(const PlanInput& input);

// The plan as zuvset prints it, section by section.
std::vector<std::string> PlanLines(const Plan& plan);

}  // namespace zuv::plan

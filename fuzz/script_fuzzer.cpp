// The installation script reader on arbitrary text: "install.cfg" as an
// author (or a damaged disk) may leave it, read into the setup state and the
// main screen's look, then taken apart the way the later stages take it:
// every entry cut into its fields, the directories resolved, the launch
// program rewritten, the tagged paths of shortcuts and INI values cut.
//
// No input may crash or read out of bounds; every value is at most 1023
// characters, as the reader's buffer allows; every file entry ends with its
// overwrite mark ("~X" or "~").
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/install_script.h"
#include "shell/split_field.h"
#include "sys/memory/memory_system.h"
#include "wizard/directory_tags.h"

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Takes six fields off the front of each entry, as the longest layout asks.
void CutFields(const std::vector<std::string>& entries) {
    for (std::string entry : entries) {
        std::string field;
        for (int i = 0; i < 6; ++i) {
            zuv::shell::SplitField(entry, '~', field);
            zuv::wizard::SplitTaggedPath(field);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zuv;
    sys::MemorySystem machine;
    machine.PutFile("C:\\DIST\\install.cfg", std::string(reinterpret_cast<const char*>(data), size));
    shell::SetupState state;
    state.SourceDir = "C:\\DIST\\";
    shell::ScriptLook look;
    shell::ReadInstallScript(machine, state, look);

    for (const std::string* value : {&state.InstallDirName, &state.IniFileName, &state.LaunchProgram,
                                     &state.FolderName, &state.BitmapFile, &state.ProductTitle}) {
        if (value->size() > 1023) std::abort();
    }
    for (const std::string& entry : state.FileEntries) {
        if (!EndsWith(entry, "~X") && !EndsWith(entry, "~")) std::abort();
    }
    for (const auto* list : {&state.DirectoryEntries, &state.FileEntries, &state.ShortcutEntries,
                             &state.IniEntries, &state.WorkstationFileEntries}) {
        CutFields(*list);
    }
    const auto resolved = wizard::ResolveDirectories(
        state.DirectoryEntries, {"C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM32", "C:\\", "C:\\Program Files\\Sample"});
    std::string launch = state.LaunchProgram;
    for (const auto& dir : resolved) wizard::RewriteLaunchProgram(launch, dir);
    return 0;
}

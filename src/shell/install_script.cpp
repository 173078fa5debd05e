#include "shell/install_script.h"

#include <algorithm>

#include "shell/ini_values.h"
#include "sys/ascii.h"

namespace zuv::shell {

namespace {

constexpr const char* ScriptName = "install.cfg";
constexpr const char* DefaultHeader = "ZUV - Ostravel 32Bit";

// One header line's keys: "<prefix>", "<prefix> Font Name", ... .
void ReadHeader(const IniReader& script, const std::string& prefix, HeaderLook& header,
                const std::string& defaultText) {
    header.text = script.ReadString(MainSection, prefix, defaultText);
    header.fontName = script.ReadString(MainSection, prefix + " Font Name", header.fontName);
    header.fontSize = script.ReadInteger(MainSection, prefix + " Font Size", header.fontSize);
    header.fontColor = script.ReadInteger(MainSection, prefix + " Font Color", header.fontColor);
    header.shadowColor = script.ReadInteger(MainSection, prefix + " Font Shadow", header.shadowColor);
}

// Every value of the section, in the order of its keys; empty and repeated
// values stay.
std::vector<std::string> ReadEntries(const IniReader& script, const std::string& section) {
    std::vector<std::string> entries;
    for (const std::string& key : script.ReadKeys(section)) entries.push_back(script.ReadString(section, key, ""));
    return entries;
}

// The overwrite flag of every "Files" entry, by position. An absent key is
// off, so only the keys the section holds are read: each read opens the
// script again, and a long file list would read it once per entry for keys
// that are mostly not there. A key list that may have been cut short by its
// buffer is not trusted, and then every flag is read.
std::vector<bool> ReadOverwriteFlags(const IniReader& script, std::size_t count) {
    const std::vector<std::string> keys = script.ReadKeys(OverwriteSection);
    std::size_t listBytes = 1;
    for (const std::string& key : keys) listBytes += key.size() + 1;
    const bool wholeList = listBytes < sys::KeyListBufferSize - 1;
    std::vector<bool> flags(count, false);
    for (std::size_t n = 0; n < count; ++n) {
        const std::string key = "File #" + std::to_string(n);
        const bool present = !wholeList || std::any_of(keys.begin(), keys.end(), [&](const std::string& name) {
                                 return sys::EqualsIgnoringCase(name, key);
                             });
        if (present) flags[n] = script.ReadFlag(OverwriteSection, key, false);
    }
    return flags;
}

}  // namespace

void ReadInstallScript(sys::System& system, SetupState& state, ScriptLook& look) {
    ReadInstallScript(system, state.SourceDir + ScriptName, state, look);
}

void ReadInstallScript(sys::System& system, const std::string& scriptPath, SetupState& state, ScriptLook& look) {
    const IniReader script(system, scriptPath);

    state.InstallDisks = script.ReadInteger(MainSection, "Install Disks", 0);
    state.InstallDirName = script.ReadString(MainSection, "Install Dir", "");
    state.IniFileName = script.ReadString(MainSection, "INI File", "");
    state.LaunchProgram = script.ReadString(MainSection, "Launch", "");
    state.FolderName = script.ReadString(MainSection, "Folder", "Accessories");
    state.AddToProgramFiles = script.ReadFlag(MainSection, "Add to Program Files", false);
    state.ShowWarningScreen = script.ReadFlag(MainSection, "Show Warning Screen", true);
    state.ShowReboot = script.ReadFlag(MainSection, "Show Re-Boot", true);
    state.WorkStationPrompt = script.ReadFlag(MainSection, "Work Station Prompt", false);
    state.BitmapFile = script.ReadString(MainSection, "Bitmap File", "");
    state.AlignCenter = script.ReadFlag(MainSection, "Align Center", false);
    state.AlignLeft = script.ReadFlag(MainSection, "Align Left", true);
    state.AlignRight = script.ReadFlag(MainSection, "Align Right", false);
    look.FromColor = script.ReadInteger(MainSection, "Dither From", look.FromColor);
    look.ToColor = script.ReadInteger(MainSection, "Dither To", look.ToColor);
    ReadHeader(script, "Header", look.Setup_Header, DefaultHeader);
    ReadHeader(script, "Header2", look.Setup_Header2, look.Setup_Header2.text);
    state.ProductTitle = look.Setup_Header.text;

    state.DirectoryEntries = ReadEntries(script, DirectoriesSection);
    state.FileEntries = ReadEntries(script, FilesSection);
    // The overwrite flags go by position in "Files", whatever the entries' keys are called.
    const std::vector<bool> overwriteFlags = ReadOverwriteFlags(script, state.FileEntries.size());
    for (std::size_t n = 0; n < state.FileEntries.size(); ++n) state.FileEntries[n] += overwriteFlags[n] ? "~X" : "~";
    state.ShortcutEntries = ReadEntries(script, DesktopSection);
    state.IniEntries = ReadEntries(script, IniSetupSection);
    state.WorkstationFileEntries = ReadEntries(script, WorkStationSection);
}

}  // namespace zuv::shell

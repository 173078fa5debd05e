// The setup state: what carries a setup run from stage to stage. The main
// screen owns it from its start-up to its close; the start-up fills the
// directories, the installation script everything else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zuv::shell {

struct SetupState {
    // Directories, set at start-up. SourceDir always ends in "\", WorkDir
    // never does; SystemDrive is a drive root such as "C:\".
    std::string SourceDir;
    std::string WorkDir;
    std::string SystemDrive;
    std::string CommandLineDir;  // the first command-line argument, or empty

    // Single values of the script's "Setup - Main" section.
    std::int32_t InstallDisks = 0;  // kept, never consulted
    std::string InstallDirName;
    std::string IniFileName;
    std::string LaunchProgram;  // a tagged path until the engine resolves it
    std::string FolderName = "Accessories";
    bool AddToProgramFiles = false;
    bool WorkStationPrompt = false;
    bool ShowWarningScreen = true;
    bool ShowReboot = true;
    std::string BitmapFile;
    bool AlignCenter = false;
    bool AlignLeft = true;
    bool AlignRight = false;
    std::string ProductTitle;  // the text of the first header line

    // Script entries, fields separated by "~", in file order.
    std::vector<std::string> DirectoryEntries;        // DirTag ~ DirPath
    std::vector<std::string> FileEntries;             // SourceFile ~ FileTag ~ OverwriteMark
    std::vector<std::string> ShortcutEntries;         // Name ~ Target ~ Desktop ~ StartMenu ~ Icon ~ Folder
    std::vector<std::string> IniEntries;              // Section ~ Key ~ Value
    std::vector<std::string> WorkstationFileEntries;  // SourceFile ~ FileTag
};

}  // namespace zuv::shell

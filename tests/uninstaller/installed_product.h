// A sample product laid down on the memory machine as the installation
// engine lays it down, with the engine's own components: files in the
// installation directory, one of its subdirectories and the system
// directory; two shortcuts made by the shortcut maker in the shell's
// folders for every user (which, as on Windows since 2000, lie apart from
// the Windows directory); an INI file in the Windows directory; the
// uninstall record and the Add/Remove Programs entry. The uninstaller runs
// from the installation directory.
#pragma once

#include <string>

#include "shell/file_utils.h"
#include "sys/memory/memory_system.h"
#include "uninstaller/program_removal.h"
#include "wizard/shortcuts.h"
#include "wizard/uninstall_record.h"

namespace zuv::uninstaller::test {

inline const std::string Title = "Sample 1.0";
inline const std::string InstallDir = "C:\\Program Files\\Sample";
inline const std::string Uninstaller = InstallDir + "\\uninstaller.exe";
inline const std::string RecordFile = InstallDir + "\\uninstall.cfg";
inline const std::string Desktop = "C:\\Documents and Settings\\All Users\\Desktop";
inline const std::string Programs = "C:\\Documents and Settings\\All Users\\Start Menu\\Programs";
inline const std::string ProgramFolder = Programs + "\\Sample Apps";
inline const std::string IniFile = "C:\\WINDOWS\\sample.ini";
inline const std::string EntryKey = "Software\\Microsoft\\Windows\\currentversion\\uninstall\\Sample 1.0";

// Everything the installation made, files and directories.
inline const std::vector<std::string> InstalledFiles = {
    InstallDir + "\\sample.exe",   InstallDir + "\\readme.txt",  InstallDir + "\\data\\sample.dat",
    "C:\\WINDOWS\\System\\samp.dll", Desktop + "\\Sample.lnk",  ProgramFolder + "\\Sample.lnk",
    ProgramFolder + "\\Read Me.lnk", IniFile,                    Uninstaller,
    RecordFile};
inline const std::vector<std::string> InstalledDirs = {InstallDir, InstallDir + "\\data", ProgramFolder};

// A machine set up as Windows 2000 and later lay out their folders.
inline void UseProfileFolders(sys::MemorySystem& system) {
    using sys::ShellFolder;
    const std::string allUsers = "C:\\Documents and Settings\\All Users";
    const std::string me = "C:\\Documents and Settings\\Me";
    system.SetShellFolder(ShellFolder::CommonDesktop, Desktop);
    system.SetShellFolder(ShellFolder::CommonStartMenu, allUsers + "\\Start Menu");
    system.SetShellFolder(ShellFolder::CommonPrograms, Programs);
    system.SetShellFolder(ShellFolder::Desktop, me + "\\Desktop");
    system.SetShellFolder(ShellFolder::StartMenu, me + "\\Start Menu");
    system.SetShellFolder(ShellFolder::Programs, me + "\\Start Menu\\Programs");
    system.SetShellFolder(ShellFolder::Profile, me);
    system.SetShellFolder(ShellFolder::Documents, me + "\\My Documents");
    system.SetShellFolder(ShellFolder::CommonDocuments, allUsers + "\\Documents");
}

inline void Install(sys::MemorySystem& system) {
    UseProfileFolders(system);
    wizard::UninstallRecord record(system);
    shell::MakeDirectoryPath(system, InstallDir);
    record.OpenRecord(InstallDir, Title);
    for (const std::string& file : {InstallDir + "\\sample.exe", InstallDir + "\\readme.txt",
                                   InstallDir + "\\data\\sample.dat", std::string("C:\\WINDOWS\\System\\samp.dll"),
                                   Uninstaller}) {
        system.PutFile(file, "bytes of " + file);
        record.RecordFile(file);
    }
    wizard::TShortcuts shortcuts(system);
    shortcuts.Folder = "Sample Apps";
    for (const auto& [name, target, desktop] :
         {std::tuple{"Sample", "sample.exe", true}, std::tuple{"Read Me", "readme.txt", false}}) {
        shortcuts.ProgramName = name;
        shortcuts.RunProgram = InstallDir + "\\" + target;
        shortcuts.Desktop = desktop;
        record.RecordShortcut(shortcuts.Layout());
        shortcuts.CreateShortcuts();
    }
    system.WriteProfileString("sample.ini", "Sample", "Path", InstallDir);
    record.RecordFile(IniFile);
    record.CloseRecord();
    record.WriteUninstallEntry(InstallDir, Title, {});
    system.SetProgramFile(Uninstaller);
}

// What the finisher does once the uninstaller has ended, done at once.
class ImmediateRemoval final : public ProgramRemoval {
public:
    explicit ImmediateRemoval(sys::System& system) : system_(system) {}
    bool RemoveAfterExit(const std::string& programFile, const std::string& directory, std::string& reason) override {
        ++calls;
        removedDirectory = directory;
        if (failWith) {
            reason = *failWith;
            return false;
        }
        system_.DeleteFile(programFile);
        if (!directory.empty()) system_.RemoveDirectory(directory);
        return true;
    }
    int calls = 0;
    std::string removedDirectory;
    std::optional<std::string> failWith;

private:
    sys::System& system_;
};

}  // namespace zuv::uninstaller::test

// The installation engine, run by Install on the ready page: the script's
// directory tags resolved and the directories made, the setup program and
// its script copied into the installation directory, the files copied from
// the work directory (asking before an overwrite where the script says
// so), the shortcuts made, the configuration (INI) entries written, the
// uninstall record and the Add/Remove Programs entry left for the
// uninstaller, and the program launched. The progress page shows each item
// and the bar moves once per item; the windows are let to paint between
// steps. Every step goes to the run's log.
//
// The failure of a single item (a directory, one file, one shortcut) is
// logged and the run goes on; after the last item one message lists what
// was not installed. A file in use is replaced when Windows next starts,
// which makes a restart necessary. A failure of what the installation
// cannot do without (the setup's own copies, the record, the configuration
// file, the registry entry) ends it: it is raised to the framework's error
// box, and the wizard stays on its progress page without buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/file_utils.h"
#include "shell/path_parts.h"
#include "shell/shell_launch.h"
#include "shell/split_field.h"
#include "shell/windows_dir.h"
#include "sys/ascii.h"
#include "ui/application.h"
#include "wizard/directory_tags.h"
#include "wizard/errors.h"
#include "wizard/file_entry.h"
#include "wizard/shortcut_entry.h"
#include "wizard/uninstall_record.h"
#include "wizard/wizard_form.h"

namespace zuv::wizard {

namespace {

// The shrunken wizard: its height, and its distance from the bottom of the
// backdrop (pixels).
constexpr int ProgressWindowHeight = 120;
constexpr int ProgressWindowMargin = 30;

// How many of the items not installed the closing message names; a count
// stands for the rest.
constexpr std::size_t ListedFailures = 10;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether an item of the check list is the name, exactly, and checked.
bool CheckedItem(const ui::CheckListBox& list, const std::string& name) {
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Item(i) == name && list.Checked(i)) return true;
    }
    return false;
}

struct IniEntry {
    std::string section;
    std::string key;
    TaggedPath value;
};

IniEntry SplitIniEntry(const std::string& entry) {
    std::string rest = entry;
    std::string section;
    std::string key;
    shell::SplitField(rest, '~', section);
    shell::SplitField(rest, '~', key);
    return {section, key, SplitTaggedPath(rest)};
}

}  // namespace

// One run of the engine, step by step, with its working data.
class TZUV::InstallationRun {
public:
    explicit InstallationRun(TZUV& wizard)
        : wizard_(wizard), system_(wizard.system_), state_(wizard.state_), log_(wizard.log_), record_(system_) {}

    void Run() {
        SetUp();
        FindDestination();
        ResolveDirectories();
        ChooseInstallType();
        CopySetupProgram();
        CopyFiles();
        MakeShortcuts();
        // The configuration file is named as a file in the Windows directory.
        if (!state_.IniFileName.empty()) record_.RecordFile(windowsDir_ + "\\" + state_.IniFileName);
        WriteIniEntries();
        resolvedDirs_.clear();
        record_.CloseRecord();
        log_.Write("Wrote the uninstall record " + installDir_ + "\\" + UninstallRecordName);
        WriteUninstallEntry();
        ReportFailures();
        Launch();
    }

private:
    void Pump() { wizard_.App().ProcessMessages(); }
    void ShowSource(const std::string& text) { wizard_.source.SetCaption(text); }
    void Advance() { wizard_.ProgressBar1.StepBy(1); }

    // The wizard shrinks to its progress page above the backdrop's bottom
    // edge, without its buttons.
    void SetUp() {
        windowsDir_ = shell::GetWindowsDir(system_);
        wizard_.Panel1.Hide();
        wizard_.SetHeight(ProgressWindowHeight);
        wizard_.SetTop(wizard_.mainScreen_.Height() - wizard_.Height() - ProgressWindowMargin);
        wizard_.Repaint();
        Pump();
        // Both file lists count, whichever is installed.
        const std::size_t items = state_.FileEntries.size() + state_.ShortcutEntries.size() +
                                  state_.IniEntries.size() + state_.WorkstationFileEntries.size();
        wizard_.ProgressBar1.SetRange(0, static_cast<int>(items));
        wizard_.ProgressBar1.SetPosition(0);
        ShowSource("Preparing Directory Structure");
        Pump();
    }

    // The installation directory, found before any entry is resolved, so
    // that "<SUB" entries listed before the "<INSTALLDIR>" entry resolve
    // below the destination too.
    void FindDestination() {
        installDir_ = FindInstallDir(state_.DirectoryEntries, wizard_.Label1.Caption());
        // Without it, install.exe, its script, the record and everything
        // below the installation directory would land in the current
        // directory: the script is refused before anything is written.
        if (installDir_.empty()) throw ENoInstallDir();
        log_.Write("Installing " + state_.ProductTitle + " into " + installDir_);
    }

    // Every directory entry in order: its directory made, the record opened
    // in the installation directory, the launch program's tag replaced.
    void ResolveDirectories() {
        const TagBases bases{windowsDir_, system_.GetSystemDirectory(), state_.SystemDrive, wizard_.Label1.Caption()};
        for (const std::string& entry : state_.DirectoryEntries) {
            const ResolvedDir dir = ResolveDirectoryEntry(entry, bases, installDir_);
            log_.Write("Resolved " + dir.tag + " to " + dir.directory);
            if (dir.rule == TagRule::InstallDir) {
                installDir_ = dir.directory;
                MakeDirectory(installDir_);
                record_.OpenRecord(installDir_, state_.ProductTitle);
            }
            resolvedDirs_.push_back(dir);
            MakeDirectory(dir.directory);
            RewriteLaunchProgram(state_.LaunchProgram, dir);
        }
    }

    // A directory that cannot be made is logged and passed over: the files
    // bound for it fail on their own.
    void MakeDirectory(const std::string& directory) {
        if (directory.empty() || shell::DirectoryExists(system_, directory)) return;
        try {
            shell::MakeDirectoryPath(system_, directory);
        } catch (const Exception&) {
        }
        // Why the last directory on the way could not be made, before the
        // check below sets another reason.
        const sys::Error reason = system_.LastError();
        const auto attributes = system_.GetAttributes(directory);
        if (attributes && (*attributes & sys::attr::Directory)) {
            log_.Write("Created directory " + directory);
        } else {
            log_.Write("Could not create directory " + directory + " (" + sys::ErrorText(reason) + ")");
            wizard_.notInstalled_.push_back("Folder " + directory);
        }
    }

    void ChooseInstallType() {
        const bool networkOnly = wizard_.min.Checked();
        wizard_.activeFiles_ = networkOnly ? &state_.WorkstationFileEntries : &state_.FileEntries;
        log_.Write(networkOnly ? "Install type: only the files needed to run from the network"
                               : "Install type: full");
    }

    // The setup program and its script go into the installation directory,
    // so that the installation can be run again from there; a failed copy
    // ends the run.
    void CopySetupProgram() {
        for (const char* name : {"install.exe", "install.cfg"}) {
            const std::string workCopy = state_.WorkDir + "\\" + name;
            Copied(workCopy, installDir_ + "\\" + name, shell::CopyFileTo(system_, workCopy, installDir_));
        }
    }

    // The bytes count towards the size the Add/Remove Programs entry shows;
    // they are the copy's own count, not the target opened again.
    void Copied(const std::string& workCopy, const std::string& target, const shell::CopiedFile& copied) {
        writtenBytes_ += copied.bytes;
        log_.Write("Copied " + workCopy + " to " + target);
        if (copied.pendingCopy.empty()) return;
        wizard_.restartNeeded_ = true;
        log_.Write(target + " is in use: its new copy " + copied.pendingCopy +
                   " takes its place when Windows restarts");
    }

    // Every resolved directory, every file bound for its tag.
    void CopyFiles() {
        const std::vector<std::string>& files = *wizard_.activeFiles_;
        for (std::size_t index = 0; index < resolvedDirs_.size(); ++index) {
            const ResolvedDir& dir = resolvedDirs_[index];
            ShowSource("Ready to Install");
            Pump();
            for (std::size_t position = 0; position < files.size(); ++position) {
                const FileEntry entry = SplitFileEntry(files[position]);
                Pump();
                if (entry.tag != dir.tag) continue;
                Advance();
                Pump();
                ShowSource(entry.name);
                wizard_.Dest.SetCaption(dir.directory);
                Pump();
                InstallFile(entry, position, index);
                Pump();
            }
        }
    }

    void InstallFile(const FileEntry& entry, std::size_t position, std::size_t dirIndex) {
        const std::string& directory = resolvedDirs_[dirIndex].directory;
        const std::string target = directory + "\\" + entry.name;
        if (entry.overwriteMark == "X" && shell::FileExists(system_, target)) {
            const ui::ModalResult answer = wizard_.App().ShowMessage(
                "File Already Exists (" + entry.name + "). Overwrite?", ui::MessageKind::Confirmation);
            if (answer != ui::ModalResult::Yes) {
                log_.Write("Kept the existing " + target + " (the user chose not to overwrite it)");
                return;
            }
        }
        // Only a file this run wrote goes into the record: the uninstaller
        // must not delete a file that is not ours.
        if (CopyFromWorkDir(entry.name, position, dirIndex)) {
            record_.RecordFile(target);
        } else {
            wizard_.notInstalled_.push_back("File " + target);
        }
    }

    // The copy of one file, then its work copy deleted unless another entry,
    // or a later directory of the same tag, still needs it. A failure is
    // logged and the pass goes on.
    bool CopyFromWorkDir(const std::string& name, std::size_t position, std::size_t dirIndex) {
        const std::string& directory = resolvedDirs_[dirIndex].directory;
        const std::string workCopy = state_.WorkDir + "\\" + name;
        const std::string target = directory + "\\" + name;
        shell::CopiedFile copied;
        try {
            copied = shell::CopyFileTo(system_, workCopy, directory);
        } catch (const Exception& error) {
            log_.Write("Could not copy " + workCopy + " to " + target + " (" + error.Message() + ")");
            return false;
        }
        Copied(workCopy, target, copied);
        if (!wizard_.SourceNeededAgain(name, position) && !LaterDirectoryTakes(dirIndex)) {
            system_.DeleteFile(workCopy);
        }
        return true;
    }

    // Whether a directory after the one at dirIndex bears its tag: the
    // file pass copies the same files into it.
    bool LaterDirectoryTakes(std::size_t dirIndex) const {
        for (std::size_t later = dirIndex + 1; later < resolvedDirs_.size(); ++later) {
            if (resolvedDirs_[later].tag == resolvedDirs_[dirIndex].tag) return true;
        }
        return false;
    }

    // Every resolved directory, every shortcut whose target is in it.
    void MakeShortcuts() {
        ShowSource("Creating Icons and Folders");
        Pump();
        if (!wizard_.MakeIcons) {
            log_.Write("No shortcuts and no program folder: the command line said so");
            return;
        }
        for (const ResolvedDir& dir : resolvedDirs_) {
            for (const std::string& text : state_.ShortcutEntries) {
                const ShortcutEntry entry = SplitShortcutEntry(text);
                const TaggedPath target = SplitTaggedPath(entry.target);
                if (target.tag != dir.tag) continue;
                wizard_.Dest.SetCaption(entry.folder);
                Pump();
                Advance();
                Pump();
                MakeShortcut(entry, dir.directory + "\\" + target.path, dir.directory);
            }
        }
    }

    void MakeShortcut(const ShortcutEntry& entry, const std::string& program, const std::string& directory) {
        TShortcuts& shortcuts = wizard_.Shortcuts1;
        shortcuts.Folder = entry.folder;
        shortcuts.ProgramName = entry.name;
        shortcuts.RunProgram = program;
        // The icon's own tag is not looked at: it lies beside the target.
        shortcuts.IconFile = directory + "\\" + SplitTaggedPath(entry.icon).path;
        // Offered on the folders page and left checked there.
        shortcuts.Desktop = Marked(entry.desktopMark) && CheckedItem(wizard_.DK, entry.name);
        shortcuts.StartMenu = Marked(entry.startMenuMark) && CheckedItem(wizard_.SM, entry.name);
        // Recorded from the same layout the links are made from, so what is
        // made is what is removed.
        record_.RecordShortcut(shortcuts.Layout());
        try {
            shortcuts.CreateShortcuts();
        } catch (const Exception& error) {
            log_.Write("Could not create the shortcuts of " + entry.name + " (" + error.Message() + ")");
            wizard_.notInstalled_.push_back("Shortcut " + entry.name);
            return;
        }
        for (const ShortcutFile& file : ShortcutFiles(shortcuts.Layout())) {
            log_.Write("Created shortcut " + file.linkFile);
        }
    }

    // The configuration file as the profile functions take its name: a bare
    // file name is a file in the Windows directory.
    std::string IniFilePath() const {
        const std::string& name = state_.IniFileName;
        return shell::ExtractFilePath(name).empty() ? windowsDir_ + "\\" + name : name;
    }

    // Every resolved directory, every INI value that names a path in it.
    void WriteIniEntries() {
        if (state_.IniEntries.empty()) return;
        // Without a file name the entries have nowhere to go; the profile
        // functions would take some other file for it.
        if (state_.IniFileName.empty()) {
            log_.Write("Could not write the INI entries (the script names no INI file)");
            for (const std::string& text : state_.IniEntries) {
                const IniEntry entry = SplitIniEntry(text);
                wizard_.notInstalled_.push_back("INI entry [" + entry.section + "] " + entry.key);
            }
            return;
        }
        ShowSource("Creating INI Config File");
        Pump();
        for (const ResolvedDir& dir : resolvedDirs_) {
            for (const std::string& text : state_.IniEntries) {
                const IniEntry entry = SplitIniEntry(text);
                if (entry.value.tag != dir.tag) continue;
                Advance();
                Pump();
                const std::string value = dir.directory + "\\" + entry.value.path;
                if (!system_.WriteProfileString(state_.IniFileName, entry.section, entry.key, value)) {
                    throw EProfileWriteError(IniFilePath(), sys::ErrorText(system_.LastError()));
                }
                log_.Write("Wrote [" + entry.section + "] " + entry.key + "=" + value + " to " + IniFilePath());
            }
        }
    }

    // The Add/Remove Programs entry, for a product that brings its
    // uninstaller.
    void WriteUninstallEntry() {
        ShowSource("Adding Items to Registry");
        Pump();
        if (!shell::FileExists(system_, installDir_ + "\\" + UninstallerName)) return;
        record_.WriteUninstallEntry(installDir_, state_.ProductTitle,
                                    {writtenBytes_, LaunchesProgram() ? state_.LaunchProgram : ""});
        log_.Write("Wrote the registry entry HKEY_LOCAL_MACHINE\\" + UninstallKey(state_.ProductTitle));
    }

    // One message, after the last item, names what was not installed; the
    // log has each one's reason. Under /SUPPRESSMSGBOXES it goes to the log
    // alone, as every message does.
    void ReportFailures() {
        const std::vector<std::string>& failed = wizard_.notInstalled_;
        if (failed.empty()) return;
        std::string text = "Setup could not install everything. Not installed:\r\n";
        for (std::size_t i = 0; i < failed.size() && i < ListedFailures; ++i) text += "\r\n" + failed[i];
        if (failed.size() > ListedFailures) {
            text += "\r\n... and " + std::to_string(failed.size() - ListedFailures) + " more";
        }
        wizard_.App().ShowMessage(text, ui::MessageKind::Notice);
    }

    // A setup program is started whatever the user chose: it carries the
    // installation on.
    bool LaunchesProgram() const {
        if (state_.LaunchProgram.empty()) return false;
        const std::string program = sys::UpperAscii(state_.LaunchProgram);
        return wizard_.RadioButton1.Checked() || Contains(program, "SETUP.") || Contains(program, "INSTALL.");
    }

    void Launch() {
        if (LaunchesProgram()) {
            const std::string& program = state_.LaunchProgram;
            const std::string directory = shell::ExtractFilePath(program);
            const bool started =
                shell::LaunchWithShell(system_, shell::ExtractFileName(program), "", directory, shell::ShowNormally);
            log_.Write((started ? "Started " : "Could not start ") + program + " in " + directory);
        }
        Pump();
    }

    TZUV& wizard_;
    sys::System& system_;
    shell::SetupState& state_;
    shell::SetupLog& log_;
    UninstallRecord record_;
    std::string windowsDir_;
    std::string installDir_;
    std::vector<ResolvedDir> resolvedDirs_;
    std::uint64_t writtenBytes_ = 0;
};

void TZUV::RunInstallation() {
    try {
        InstallationRun(*this).Run();
    } catch (const ui::ScriptFailure&) {
        throw;
    } catch (const std::exception& error) {
        result_ = InstallResult::Failed;
        log_.Write(std::string("Installation failed: ") + error.what());
        throw;
    }
    result_ = InstallResult::Completed;
    log_.Write(notInstalled_.empty() ? "Installation complete"
                                     : "Installation complete, but not everything was installed (" +
                                           std::to_string(notInstalled_.size()) + " not installed)");
    Close();
}

bool TZUV::SourceNeededAgain(const std::string& fileName, std::size_t position) const {
    if (fileName.empty()) return false;
    const std::string name = sys::UpperAscii(fileName);
    const std::vector<std::string>& files = *activeFiles_;
    for (std::size_t other = 0; other < files.size(); ++other) {
        if (other != position && Contains(sys::UpperAscii(files[other]), name)) return true;
    }
    return false;
}

}  // namespace zuv::wizard

// A whole Windows machine in memory, for tests: drives with a directory
// tree (names compared without regard to case, kept in their stored case),
// attributes and DOS times, sharing modes between open handles, the private
// profile rules, a registry below HKEY_LOCAL_MACHINE, shell links that can
// be read back, and logs of what the program asked of the shell and of
// Windows. Free space, the clock, the Windows, system and current
// directories and the shell's folders are settings; faults can be injected
// one at a time.
//
// Open files refer back to the machine: it must outlive them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sys/file_profiles.h"
#include "sys/memory/file_node.h"
#include "sys/memory/registry_tree.h"
#include "sys/system.h"

namespace zuv::sys {

// A call that the machine can be told to fail once, with Error::Injected.
// The faults of reading and writing strike when the file's position reaches
// a given offset, as a bad sector or a dropped network share would.
enum class Fault {
    Create,         // the next file creation (OpenFile with CreateAlways, SaveShellLink)
    Write,          // a write: it takes the bytes up to the offset, then fails
    Read,           // a read: it gives the bytes up to the offset, then fails
    EarlyEnd,       // reads end at the offset without an error, though the file's size says more
    Delete,         // the next DeleteFile
    RestartRename,  // the next ReplaceAtRestart
    ProfileWrite,   // the next WriteProfileString or EraseProfileSection
    RegistryWrite,  // the next registry key creation, value write or key deletion
};

struct ShellLaunch {
    std::string file;
    std::string parameters;
    std::string directory;
    int showCommand = 0;
};

struct PrivilegeChange {
    std::string name;
    bool enable = false;
};

class MemoryFile;

class MemorySystem final : public System {
public:
    // Drive C: holding the Windows directory C:\WINDOWS, with its system
    // directory "System" and the shell's folders "Desktop", "Start Menu" and
    // "Start Menu\Programs" (for every user and for the current one alike),
    // as Windows 95 and 98 keep them; "Program Files" on the same drive
    // (not made), and no profile folders; current directory C:\.
    MemorySystem();
    ~MemorySystem() override;
    MemorySystem(const MemorySystem&) = delete;
    MemorySystem& operator=(const MemorySystem&) = delete;

    std::unique_ptr<File> OpenFile(const std::string& path, FileAccess access, FileShare share,
                                   FileCreate create) override;
    std::optional<std::uint32_t> GetAttributes(const std::string& path) override;
    bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
    bool DeleteFile(const std::string& path) override;
    bool RenameReplacing(const std::string& from, const std::string& to) override;
    bool ReplaceAtRestart(const std::string& from, const std::string& to) override;
    bool CreateDirectory(const std::string& path) override;
    bool CreatePrivateDirectory(const std::string& path) override;
    bool RemoveDirectory(const std::string& path) override;
    std::vector<FoundFile> FindFiles(const std::string& pattern, std::uint32_t attrMask) override;
    std::optional<std::uint64_t> FreeDiskSpace(const std::string& path) override;
    std::string GetCurrentDirectory() override;
    bool SetCurrentDirectory(const std::string& path) override;
    std::string GetFullPath(const std::string& path) override;
    std::string GetWindowsDirectory() override;
    std::string GetSystemDirectory() override;
    std::string GetTempDirectory() override;
    std::string GetProgramFile() override;
    std::string GetShellFolder(ShellFolder folder) override;

    std::string GetProfileString(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& defaultValue, std::size_t bufferSize = 1024) override;
    std::vector<std::string> GetProfileKeys(const std::string& file, const std::string& section) override;
    bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& value) override;
    bool EraseProfileSection(const std::string& file, const std::string& section) override;

    bool CreateRegistryKey(const std::string& key) override;
    bool SetRegistryString(const std::string& key, const std::string& name, const std::string& value) override;
    bool SetRegistryDword(const std::string& key, const std::string& name, std::uint32_t value) override;
    std::optional<std::string> GetRegistryString(const std::string& key, const std::string& name) override;
    std::optional<std::uint32_t> GetRegistryDword(const std::string& key, const std::string& name) override;
    bool DeleteRegistryKey(const std::string& key) override;

    bool SaveShellLink(const std::string& linkFile, const ShellLink& link) override;
    std::optional<ShellLink> LoadShellLink(const std::string& linkFile) override;
    std::intptr_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory,
                            int showCommand) override;

    bool SetPrivilege(const std::string& name, bool enable) override;
    bool ExitWindows(std::uint32_t flags) override;

    LocalTime Now() override { return clock_; }
    void YieldProcessor() override { ++yields_; }
    // The numbers SetRandomNumbers queued, then 0x1000, 0x1001, and so on:
    // a test knows the names made from them.
    std::uint32_t RandomNumber() override;

    Error LastError() const override { return lastError_; }
    void ClearLastError() override { lastError_ = Error::None; }

    // --- settings --------------------------------------------------------------
    // Makes the directory (with its parents) and makes it the Windows
    // directory. The system directory and the shell's folders that were not
    // set on their own move along with it.
    void SetWindowsDirectory(const std::string& path);
    // Makes the directory (with its parents) and makes it the system directory.
    void SetSystemDirectory(const std::string& path);
    // The running program's own file (C:\PROGRAM.EXE until set); the file
    // itself is not made.
    void SetProgramFile(const std::string& path) { programFile_ = GetFullPath(path); }
    // Makes the directory (with its parents) and makes it the user's
    // temporary directory (until set, the Windows directory's "TEMP",
    // which is not made).
    void SetTempDirectory(const std::string& path);
    // The next numbers RandomNumber gives.
    void SetRandomNumbers(std::vector<std::uint32_t> numbers);
    // Makes the directory (with its parents) and makes it that shell folder;
    // an empty path: the shell has no such folder.
    void SetShellFolder(ShellFolder folder, const std::string& path);
    // Nothing can be created in the directory or removed from it any more,
    // as in a folder the user has no rights to: such calls fail with
    // AccessDenied.
    void DenyChanges(const std::string& directory);
    // Adds an empty drive ("D:").
    void AddDrive(char letter);
    void SetFreeSpace(std::uint64_t bytes) { freeSpace_ = bytes; }
    void SetClock(const LocalTime& time) { clock_ = time; }
    // The next call of that kind fails; with a path part, the next one whose
    // path (the file as named, or the registry key) contains it, compared
    // without regard to case. offset: where in the file a Read, Write or
    // EarlyEnd fault strikes.
    void FailNext(Fault fault, const std::string& pathPart = "", std::uint64_t offset = 0);
    // A machine without access tokens (as Windows 95 was): privilege calls fail.
    void SetAccessTokens(bool present) { accessTokens_ = present; }
    // Whether ExitWindows is refused even with the shutdown privilege.
    void SetRefuseExitWindows(bool refuse) { refuseExit_ = refuse; }

    // --- test helpers ----------------------------------------------------------
    // Writes a whole file, making missing parent directories; false when a
    // parent is a file.
    bool PutFile(const std::string& path, const std::string& bytes);
    // Makes the existing entry report itself as a junction or symbolic
    // link; what lies below it stays as it is.
    void MarkReparsePoint(const std::string& path);
    // Whether the directory was made by CreatePrivateDirectory.
    bool IsPrivateDirectory(const std::string& path);
    // A file's bytes, or nothing when there is no such file.
    std::optional<std::string> FileBytes(const std::string& path) const;
    // Every value as "key\name=value" (a DWORD as "dword:%08x"), in key order.
    std::vector<std::string> RegistryListing() const { return registry_.Listing(); }
    const std::vector<ShellLaunch>& Launches() const { return launches_; }
    const std::vector<PrivilegeChange>& PrivilegeChanges() const { return privilegeChanges_; }
    const std::vector<std::uint32_t>& ExitRequests() const { return exitRequests_; }
    // The replacements ReplaceAtRestart left for the next start, in order:
    // (from, to) as full paths.
    const std::vector<std::pair<std::string, std::string>>& PendingRenames() const { return pendingRenames_; }
    bool PrivilegeEnabled(const std::string& name) const;
    int YieldCount() const { return yields_; }

private:
    friend class MemoryFile;

    struct Location {
        FileNode* parent = nullptr;  // null when the path is a drive root
        std::string name;            // last component
        FileNode* node = nullptr;    // null when nothing exists there
        bool mustBeDirectory = false;  // the path ended in "\"
    };

    // Records the error and returns false, for one-line failure returns.
    bool Fail(Error error);
    // True (with Error::Injected) when a fault of that kind was armed for
    // the path; disarms it.
    bool TakeFault(Fault fault, const std::string& path);
    // Where in the file at path a fault of that kind is armed to strike;
    // empty when none is. TakeFault disarms it once it has struck.
    std::optional<std::uint64_t> FaultOffset(Fault fault, const std::string& path) const;
    // Resolves a path; false (with the error set) when it has no valid form,
    // names a missing drive, or a directory on the way is missing.
    bool Locate(const std::string& path, Location& location);
    // The node at a full path, or null; sets no error.
    FileNode* Walk(const std::string& fullPath) const;
    // Adds a new file or directory below parent, written now.
    FileNode* AddChild(FileNode& parent, const std::string& name, bool directory);
    // Makes a directory and its missing parents; false when a file is in the way.
    bool MakeDirectories(const std::string& fullPath);
    std::uint32_t NowDos() const;
    // AccessDenied when the directory refuses changes to its entries.
    bool AllowsChanges(const FileNode& directory);
    // The full path without a trailing "\" (a drive root keeps it).
    std::string DirectoryPath(const std::string& path);
    // Makes the system directory and the shell folders that follow the
    // Windows directory.
    void MakeDefaultFolders();

    std::map<char, std::unique_ptr<FileNode>> drives_;  // upper-case letter
    std::string windowsDirectory_ = "C:\\WINDOWS";
    std::optional<std::string> systemDirectory_;        // unset: the Windows directory's "System"
    std::map<ShellFolder, std::string> shellFolders_;   // the ones set; the others follow the Windows directory
    std::string programFile_ = "C:\\PROGRAM.EXE";
    std::optional<std::string> tempDirectory_;  // unset: the Windows directory's "TEMP"
    std::vector<std::uint32_t> randomNumbers_;  // still to give, last first
    std::uint32_t nextRandom_ = 0x1000;
    std::string currentDirectory_ = "C:\\";
    std::uint64_t freeSpace_ = std::uint64_t{1} << 40;
    LocalTime clock_{2001, 6, 15, 10, 30, 0};
    struct ArmedFault {
        Fault fault;
        std::string pathPart;  // upper-cased; empty: any path
        std::uint64_t offset;
    };
    std::vector<ArmedFault>::const_iterator FindFault(Fault fault, const std::string& path) const;
    std::vector<ArmedFault> armedFaults_;
    Error lastError_ = Error::None;

    FileProfiles profiles_{*this};
    RegistryTree registry_;

    std::vector<ShellLaunch> launches_;
    bool accessTokens_ = true;
    bool refuseExit_ = false;
    std::set<std::string> enabledPrivileges_;  // upper-cased names
    std::vector<PrivilegeChange> privilegeChanges_;
    std::vector<std::uint32_t> exitRequests_;
    std::vector<std::pair<std::string, std::string>> pendingRenames_;
    int yields_ = 0;
};

}  // namespace zuv::sys

// POSIX files behind sys::System, for zuvset on Linux. A "\" in a path is a
// "/" on disk, and paths come back with "\" so that callers split them the
// one way; a relative path is relative to the process's current directory.
// Read-only is the absence of the owner's write permission, and is honoured
// as Windows honours the attribute (no writing, no deleting), even for root.
//
// The registry, shell links, the shell and its folders, privileges and
// restarting Windows have no meaning on this platform: those calls fail
// with Error::NotSupported, which is the true answer here. There is no
// Windows or system directory either, so a profile named without a
// directory is looked for in the current directory. Files are not locked
// against other processes: sharing modes are not enforced.
#pragma once

#include "sys/file_profiles.h"
#include "sys/system.h"

namespace zuv::sys {

class HostSystem final : public System {
public:
    std::unique_ptr<File> OpenFile(const std::string& path, FileAccess access, FileShare share,
                                   FileCreate create) override;
    std::optional<std::uint32_t> GetAttributes(const std::string& path) override;
    bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
    bool DeleteFile(const std::string& path) override;
    bool RenameReplacing(const std::string& from, const std::string& to) override;
    bool ReplaceAtRestart(const std::string& from, const std::string& to) override;
    bool CreateDirectory(const std::string& path) override;
    // Open to the owner alone.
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

    LocalTime Now() override;
    void YieldProcessor() override;
    std::uint32_t RandomNumber() override;

    Error LastError() const override { return lastError_; }
    void ClearLastError() override { lastError_ = Error::None; }

    // Records the error of errno's value and returns false.
    bool FailWithErrno(int code);
    bool Fail(Error error);

private:
    FileProfiles profiles_{*this};
    Error lastError_ = Error::None;
};

}  // namespace zuv::sys

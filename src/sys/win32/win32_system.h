// The real Windows API behind sys::System, used by install.exe. Profiles go
// through the private-profile functions themselves, so Windows' own INI
// mapping applies. Shell links need COM, which the program initialises on
// its thread before it uses them.
#pragma once

#include "sys/system.h"

namespace zuv::sys {

// Most calls report failure by their return value and leave the reason in lastError_, which files
// opened here share. A success does not reset it, so LastError describes the latest recorded
// failure, perhaps of a much earlier call; use ClearLastError before a call whose own error
// matters.
class Win32System final : public System {
public:
    // Returns null on failure. The file refers back to this object and must be destroyed before
    // it.
    std::unique_ptr<File> OpenFile(const std::string& path, FileAccess access, FileShare share,
                                   FileCreate create) override;
    std::optional<std::uint32_t> GetAttributes(const std::string& path) override;
    bool SetAttributes(const std::string& path, std::uint32_t attributes) override;
    bool DeleteFile(const std::string& path) override;
    bool RenameReplacing(const std::string& from, const std::string& to) override;
    bool ReplaceAtRestart(const std::string& from, const std::string& to) override;
    bool CreateDirectory(const std::string& path) override;
    // Fails if the directory already exists, so a success means that this call made it, with its
    // access list in place from the start.
    bool CreatePrivateDirectory(const std::string& path) override;
    bool RemoveDirectory(const std::string& path) override;
    // Collects all matches before it returns, so the caller may delete or rename the files while
    // going through the list.
    std::vector<FoundFile> FindFiles(const std::string& pattern, std::uint32_t attrMask) override;
    std::optional<std::uint64_t> FreeDiskSpace(const std::string& path) override;
    std::string GetCurrentDirectory() override;
    bool SetCurrentDirectory(const std::string& path) override;
    std::string GetFullPath(const std::string& path) override;
    // This and GetSystemDirectory return "" on failure without recording an error.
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

    // All registry keys here are paths below HKEY_LOCAL_MACHINE, without the name of that root.
    bool CreateRegistryKey(const std::string& key) override;
    bool SetRegistryString(const std::string& key, const std::string& name, const std::string& value) override;
    bool SetRegistryDword(const std::string& key, const std::string& name, std::uint32_t value) override;
    std::optional<std::string> GetRegistryString(const std::string& key, const std::string& name) override;
    std::optional<std::uint32_t> GetRegistryDword(const std::string& key, const std::string& name) override;
    bool DeleteRegistryKey(const std::string& key) override;

    bool SaveShellLink(const std::string& linkFile, const ShellLink& link) override;
    std::optional<ShellLink> LoadShellLink(const std::string& linkFile) override;
    // Unlike its neighbours, returns a number instead of a bool: above 32 for success, 32 or less
    // for failure.
    std::intptr_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory,
                            int showCommand) override;

    bool SetPrivilege(const std::string& name, bool enable) override;
    bool ExitWindows(std::uint32_t flags) override;

    LocalTime Now() override;
    void YieldProcessor() override;
    std::uint32_t RandomNumber() override;

    Error LastError() const override { return lastError_; }
    void ClearLastError() override { lastError_ = Error::None; }

    // Records a Windows error code (GetLastError's, or a registry or COM
    // call's own) and returns false.
    bool Fail(unsigned long code);

private:
    // The common end of SetRegistryString and SetRegistryDword. The size is in bytes, and the data
    // must already have the form that the type requires.
    bool SetRegistryValue(const std::string& key, const std::string& name, unsigned long type, const void* data,
                          unsigned long size);
    // Returns the raw bytes of a value. GetRegistryString and GetRegistryDword turn them into text
    // or a number.
    std::optional<std::string> QueryRegistryValue(const std::string& key, const std::string& name,
                                                  unsigned long type);

    // Holds the translated Error, not the Windows code. Fail never sets it to None; only
    // ClearLastError does.
    Error lastError_ = Error::None;
};

}  // namespace zuv::sys

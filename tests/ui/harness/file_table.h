// A small file system in memory for the widget tests and the gallery:
// directories and read-only files under Windows paths, compared without
// regard to case. Only what the widgets read is there (open for reading,
// attributes, directory listings, the current directory); every other call
// fails with NotSupported.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sys/system.h"

namespace zuv::ui::test {

// Paths must be full ones, as nothing joins a relative path to the current directory. Entries are
// added or replaced but never erased, and a map keeps its nodes in place, so a pointer from Find
// stays valid as long as the table.
class FileTable final : public sys::System {
public:
    FileTable();

    // Adds a directory and its parents.
    void AddDirectory(const std::string& path);
    // Adds a file (and its directory).
    void AddFile(const std::string& path, std::vector<std::uint8_t> bytes);
    // The characters become the bytes as they are, with no terminator and no change to line ends.
    void AddFile(const std::string& path, const std::string& text);

    // Gives null unless the call asks to read an existing file; the share mode is ignored.
    std::unique_ptr<sys::File> OpenFile(const std::string& path, sys::FileAccess access, sys::FileShare share,
                                        sys::FileCreate create) override;
    std::optional<std::uint32_t> GetAttributes(const std::string& path) override;
    // Unsupported records the error and returns false, so a bool override can return its result
    // directly.
    bool SetAttributes(const std::string&, std::uint32_t) override { return Unsupported(); }
    bool DeleteFile(const std::string&) override { return Unsupported(); }
    bool CreateDirectory(const std::string&) override { return Unsupported(); }
    bool RemoveDirectory(const std::string&) override { return Unsupported(); }
    std::vector<sys::FoundFile> FindFiles(const std::string& pattern, std::uint32_t attrMask) override;
    std::optional<std::uint64_t> FreeDiskSpace(const std::string&) override;
    std::string GetCurrentDirectory() override { return currentDirectory_; }
    bool SetCurrentDirectory(const std::string& path) override;
    // Returned unchanged, so a relative path stays relative.
    std::string GetFullPath(const std::string& path) override { return path; }
    // Only a name: the constructor adds just "C:\", so GetAttributes finds this directory only
    // once it has been added.
    std::string GetWindowsDirectory() override { return "C:\\WINDOWS"; }
    std::string GetProfileString(const std::string&, const std::string&, const std::string&,
                                 const std::string& defaultValue, std::size_t) override;
    std::vector<std::string> GetProfileKeys(const std::string&, const std::string&) override;
    bool WriteProfileString(const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
        return Unsupported();
    }
    bool EraseProfileSection(const std::string&, const std::string&) override { return Unsupported(); }
    bool CreateRegistryKey(const std::string&) override { return Unsupported(); }
    bool SetRegistryString(const std::string&, const std::string&, const std::string&) override {
        return Unsupported();
    }
    bool SetRegistryDword(const std::string&, const std::string&, std::uint32_t) override { return Unsupported(); }
    std::optional<std::string> GetRegistryString(const std::string&, const std::string&) override;
    std::optional<std::uint32_t> GetRegistryDword(const std::string&, const std::string&) override;
    bool DeleteRegistryKey(const std::string&) override { return Unsupported(); }
    bool SaveShellLink(const std::string&, const sys::ShellLink&) override { return Unsupported(); }
    std::optional<sys::ShellLink> LoadShellLink(const std::string&) override;
    std::intptr_t ShellOpen(const std::string&, const std::string&, const std::string&, int) override;
    bool SetPrivilege(const std::string&, bool) override { return Unsupported(); }
    bool ExitWindows(std::uint32_t) override { return Unsupported(); }
    // A value-initialised time, so nothing depends on the machine's clock.
    sys::LocalTime Now() override { return {}; }
    void YieldProcessor() override {}
    sys::Error LastError() const override { return lastError_; }

private:
    struct Entry {
        std::string name;  // as added
        bool directory = false;
        // Stays empty for a directory, whose listed size is therefore 0.
        std::vector<std::uint8_t> bytes;
    };

    bool Unsupported();
    // Null when there is no such entry. It sets no error, so each caller picks the one that fits:
    // FileNotFound when opening, PathNotFound when changing the current directory.
    const Entry* Find(const std::string& path) const;

    // The key order is also the order of a listing, whatever the order of adding.
    std::map<std::string, Entry> entries_;  // by upper-cased full path
    std::string currentDirectory_ = "C:\\";
    // Success does not reset it, so it is meaningful only right after a failed call.
    sys::Error lastError_ = sys::Error::None;
};

}  // namespace zuv::ui::test

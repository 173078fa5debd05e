// A backend seen with another Windows directory: every call goes to the
// backend unchanged, except that GetWindowsDirectory answers with a
// directory of the test's choosing, and the system directory and the
// shell's folders lie below it, as Windows 95 and 98 keep them. Shortcuts
// that the code under test puts into the shell's folders then land in the
// test's scratch directory instead of the machine's own folders.
#pragma once

#include <string>
#include <utility>

#include "sys/classic_shell_folders.h"
#include "sys/system.h"

namespace zuv::wizard::test {

// Stands between the code under test and a real or in-memory backend and answers three questions
// itself: the Windows directory, the system directory and the shell folders. Those answers come
// from one stored string that no method changes, so they agree with each other for the object's
// whole life. The other calls pass their arguments and results straight through, so no path is
// rewritten on the way. A write lands below the chosen directory only when the caller built its
// path from one of the three answers.
class MovedWindowsDirectory final : public sys::System {
public:
    // The backend is kept by reference and not owned, so it must outlive this object. The
    // directory is expected without a trailing backslash, because GetSystemDirectory adds its own:
    // "C:\\Scratch\\WINDOWS" gives "C:\\Scratch\\WINDOWS\\System".
    MovedWindowsDirectory(sys::System& backend, std::string windowsDir)
        : backend_(backend), windowsDir_(std::move(windowsDir)) {}

    // The string is returned as the test gave it. Whether such a directory exists is not checked,
    // and nothing here creates it.
    std::string GetWindowsDirectory() override { return windowsDir_; }
    std::string GetSystemDirectory() override { return windowsDir_ + "\\System"; }
    // The answer is worked out from the stored directory and the folder's identifier alone. The
    // backend is not asked, so a folder set there does not show through this object.
    std::string GetShellFolder(sys::ShellFolder folder) override {
        return sys::ClassicShellFolder(windowsDir_, folder);
    }

    // Ownership of the opened file passes from the backend to the caller. Reads and writes then go
    // to that object directly and no longer come through this class.
    std::unique_ptr<sys::File> OpenFile(const std::string& path, sys::FileAccess access, sys::FileShare share,
                                        sys::FileCreate create) override {
        return backend_.OpenFile(path, access, share, create);
    }
    std::optional<std::uint32_t> GetAttributes(const std::string& path) override {
        return backend_.GetAttributes(path);
    }
    bool SetAttributes(const std::string& path, std::uint32_t attributes) override {
        return backend_.SetAttributes(path, attributes);
    }
    bool DeleteFile(const std::string& path) override { return backend_.DeleteFile(path); }
    bool RenameReplacing(const std::string& from, const std::string& to) override {
        return backend_.RenameReplacing(from, to);
    }
    // The request is not held back here: whatever the backend does for a restart, it does with
    // these two paths.
    bool ReplaceAtRestart(const std::string& from, const std::string& to) override {
        return backend_.ReplaceAtRestart(from, to);
    }
    bool CreateDirectory(const std::string& path) override { return backend_.CreateDirectory(path); }
    bool CreatePrivateDirectory(const std::string& path) override { return backend_.CreatePrivateDirectory(path); }
    bool RemoveDirectory(const std::string& path) override { return backend_.RemoveDirectory(path); }
    std::vector<sys::FoundFile> FindFiles(const std::string& pattern, std::uint32_t attrMask) override {
        return backend_.FindFiles(pattern, attrMask);
    }
    std::optional<std::uint64_t> FreeDiskSpace(const std::string& path) override {
        return backend_.FreeDiskSpace(path);
    }
    std::string GetCurrentDirectory() override { return backend_.GetCurrentDirectory(); }
    // The current directory is the backend's state, so a change made here is also seen by other
    // users of the same backend.
    bool SetCurrentDirectory(const std::string& path) override { return backend_.SetCurrentDirectory(path); }
    std::string GetFullPath(const std::string& path) override { return backend_.GetFullPath(path); }
    // The temporary directory is not moved along with the Windows directory, and neither is the
    // program file below.
    std::string GetTempDirectory() override { return backend_.GetTempDirectory(); }
    std::string GetProgramFile() override { return backend_.GetProgramFile(); }

    // The file name is handed on as it stands. One given without a directory is not placed below
    // windowsDir_ first.
    std::string GetProfileString(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& defaultValue, std::size_t bufferSize) override {
        return backend_.GetProfileString(file, section, key, defaultValue, bufferSize);
    }
    std::vector<std::string> GetProfileKeys(const std::string& file, const std::string& section) override {
        return backend_.GetProfileKeys(file, section);
    }
    bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                            const std::string& value) override {
        return backend_.WriteProfileString(file, section, key, value);
    }
    bool EraseProfileSection(const std::string& file, const std::string& section) override {
        return backend_.EraseProfileSection(file, section);
    }

    // Registry calls are not redirected either: keys and values written through this object end up
    // in the backend's registry.
    bool CreateRegistryKey(const std::string& key) override { return backend_.CreateRegistryKey(key); }
    bool SetRegistryString(const std::string& key, const std::string& name, const std::string& value) override {
        return backend_.SetRegistryString(key, name, value);
    }
    bool SetRegistryDword(const std::string& key, const std::string& name, std::uint32_t value) override {
        return backend_.SetRegistryDword(key, name, value);
    }
    std::optional<std::string> GetRegistryString(const std::string& key, const std::string& name) override {
        return backend_.GetRegistryString(key, name);
    }
    std::optional<std::uint32_t> GetRegistryDword(const std::string& key, const std::string& name) override {
        return backend_.GetRegistryDword(key, name);
    }
    bool DeleteRegistryKey(const std::string& key) override { return backend_.DeleteRegistryKey(key); }

    // The link is saved at exactly this path, so the caller must have taken its folder from
    // GetShellFolder for the link to land below the chosen directory.
    bool SaveShellLink(const std::string& linkFile, const sys::ShellLink& link) override {
        return backend_.SaveShellLink(linkFile, link);
    }
    std::optional<sys::ShellLink> LoadShellLink(const std::string& linkFile) override {
        return backend_.LoadShellLink(linkFile);
    }
    std::intptr_t ShellOpen(const std::string& file, const std::string& parameters, const std::string& directory,
                            int showCommand) override {
        return backend_.ShellOpen(file, parameters, directory, showCommand);
    }

    bool SetPrivilege(const std::string& name, bool enable) override { return backend_.SetPrivilege(name, enable); }
    // This is passed on like the rest, not swallowed, so the backend decides what a request to
    // leave Windows does.
    bool ExitWindows(std::uint32_t flags) override { return backend_.ExitWindows(flags); }

    sys::LocalTime Now() override { return backend_.Now(); }
    void YieldProcessor() override { backend_.YieldProcessor(); }
    std::uint32_t RandomNumber() override { return backend_.RandomNumber(); }

    // This is the backend's error state. The Windows and system directory are answered without a
    // backend call, so asking for them leaves the last error as it was.
    sys::Error LastError() const override { return backend_.LastError(); }
    void ClearLastError() override { backend_.ClearLastError(); }

private:
    sys::System& backend_;
    std::string windowsDir_;
};

}  // namespace zuv::wizard::test

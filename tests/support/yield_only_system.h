// A System for code that only needs to yield the processor (the codecs and
// the expansion stream): it counts the yields, and every other service fails
// as on a machine without files, profiles or registry.
#pragma once

#include "sys/system.h"

namespace zuv::test {

// Lets codec code run without a real machine behind it. Only yields leave a trace:
// YieldProcessor() raises a counter that Yields() reads back. The other services ignore their
// arguments, change nothing and answer at once with a failure, an empty value or the caller's
// default. Code that starts to depend on one of them therefore meets a refusal and cannot touch
// the disk or registry.
class YieldOnlySystem final : public sys::System {
public:
    // Not part of sys::System, so a test must hold the object by its own type to read it. The
    // count is never reset; to measure a second run on the same object, take the difference.
    int Yields() const { return yields_; }

    void YieldProcessor() override { ++yields_; }

    // Null means the open failed, whatever the create mode, CreateAlways included.
    std::unique_ptr<sys::File> OpenFile(const std::string&, sys::FileAccess, sys::FileShare,
                                        sys::FileCreate) override {
        return nullptr;
    }
    // No value is also what the fixture's Exists() takes for a missing path, so every path looks
    // absent.
    std::optional<std::uint32_t> GetAttributes(const std::string&) override { return std::nullopt; }
    bool SetAttributes(const std::string&, std::uint32_t) override { return false; }
    bool DeleteFile(const std::string&) override { return false; }
    bool CreateDirectory(const std::string&) override { return false; }
    bool RemoveDirectory(const std::string&) override { return false; }
    std::vector<sys::FoundFile> FindFiles(const std::string&, std::uint32_t) override { return {}; }
    std::optional<std::uint64_t> FreeDiskSpace(const std::string&) override { return std::nullopt; }
    std::string GetCurrentDirectory() override { return {}; }
    bool SetCurrentDirectory(const std::string&) override { return false; }
    std::string GetFullPath(const std::string&) override { return {}; }
    std::string GetWindowsDirectory() override { return {}; }
    // The default comes back whole, since the last argument is not used to shorten it.
    std::string GetProfileString(const std::string&, const std::string&, const std::string&,
                                 const std::string& defaultValue, std::size_t) override {
        return defaultValue;
    }
    std::vector<std::string> GetProfileKeys(const std::string&, const std::string&) override { return {}; }
    bool WriteProfileString(const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
        return false;
    }
    bool EraseProfileSection(const std::string&, const std::string&) override { return false; }
    bool CreateRegistryKey(const std::string&) override { return false; }
    bool SetRegistryString(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    bool SetRegistryDword(const std::string&, const std::string&, std::uint32_t) override { return false; }
    std::optional<std::string> GetRegistryString(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<std::uint32_t> GetRegistryDword(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool DeleteRegistryKey(const std::string&) override { return false; }
    bool SaveShellLink(const std::string&, const sys::ShellLink&) override { return false; }
    std::optional<sys::ShellLink> LoadShellLink(const std::string&) override { return std::nullopt; }
    // ShellExecute reports success with values above 32, so 2 reads as a failure.
    std::intptr_t ShellOpen(const std::string&, const std::string&, const std::string&, int) override {
        return 2;  // ERROR_FILE_NOT_FOUND, as ShellExecute reports it
    }
    bool SetPrivilege(const std::string&, bool) override { return false; }
    bool ExitWindows(std::uint32_t) override { return false; }
    // The clock is not consulted, so results cannot vary with the time of the run.
    sys::LocalTime Now() override { return {}; }
    // The answer is the same even when no call has failed, so it cannot tell success from failure.
    sys::Error LastError() const override { return sys::Error::NotSupported; }

private:
    int yields_ = 0;
};

}  // namespace zuv::test

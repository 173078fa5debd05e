/*
 * Builds a disposable machine on each factory call and decides which factories a build offers. A
 * constructor prepares the scratch directory, and the overrides tell a case which path, registry
 * key and program to use. On real file systems the destructor returns to the starting directory
 * and then deletes the tree. The lists at the end hold factories instead of machines, so nothing
 * touches the disk until make() runs.
 */
#include "support/test_machines.h"

#include <cstdlib>

#include "sys/memory/memory_system.h"

#ifdef _WIN32
#include "sys/win32/windows_api.h"

#include <gtest/gtest.h>

#include "sys/win32/win32_system.h"
#else
#include <filesystem>

#include "sys/host/host_system.h"
#endif

namespace zuv::test {

namespace {

// Each object owns its system_, so a fixed scratch path and key can serve every case and no
// destructor is needed.
class MemoryMachine final : public TestMachine {
public:
    MemoryMachine() {
        system_.CreateDirectory(Scratch());
        system_.SetProgramFile("C:\\Tests\\tests.exe");
        system_.PutFile(system_.GetProgramFile(), "MZ");
    }
    sys::System& System() override { return system_; }
    std::string Scratch() const override { return "C:\\Scratch"; }
    std::string RegistryRoot() const override { return "Software\\ZuvSetupTests\\Case"; }
    // Puts the file there only on request, so a case that never asks finds its scratch directory
    // empty.
    std::string LaunchableProgram() override {
        const std::string program = Scratch() + "\\tool.exe";
        system_.PutFile(program, "MZ");
        return program;
    }
    std::string ProgramParameters() const override { return "/quiet"; }

private:
    sys::MemorySystem system_;
};

// Removes a directory tree through the backend itself, read-only files included.
void RemoveTree(sys::System& system, const std::string& directory) {
    // FindFiles returns a finished vector, so deleting entries inside the loop does not disturb
    // the listing.
    for (const sys::FoundFile& found : system.FindFiles(directory + "\\*", sys::attr::AnyFile)) {
        // Following "." would recurse without end, and ".." would climb out and delete the tree's
        // siblings.
        if (found.name == "." || found.name == "..") continue;
        const std::string path = directory + "\\" + found.name;
        if (found.attributes & sys::attr::Directory) {
            RemoveTree(system, path);
        } else {
            system.SetAttributes(path, sys::attr::Normal);
            system.DeleteFile(path);
        }
    }
    system.RemoveDirectory(directory);
}

#ifdef _WIN32

// COM for the shell-link cases, once for the whole run.
class ComEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override { CoUninitialize(); }
};

// The initialiser registers the environment before main runs, and the variable exists only for
// that. GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const comEnvironment =
    ::testing::AddGlobalTestEnvironment(new ComEnvironment);

constexpr const char* TestKeyParent = "Software\\ZuvSetupTests";

class WindowsMachine final : public TestMachine {
public:
    WindowsMachine() {
        static int counter = 0;
        char temp[MAX_PATH + 1] = {};
        GetTempPathA(sizeof temp, temp);
        std::string base = temp;
        // The next line adds its own separator and Scratch() promises no trailing one: "C:\Temp\"
        // becomes "C:\Temp".
        if (base.ends_with("\\")) base.pop_back();
        // The process id keeps parallel runs apart and the counter separates machines within a
        // run: process 1234 gets zuvsys-1234-1, then zuvsys-1234-2.
        scratch_ = base + "\\zuvsys-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
        originalDirectory_ = system_.GetCurrentDirectory();
        // Process ids are reused, so a run that died early may have left a tree of the same name.
        RemoveTree(system_, scratch_);
        system_.CreateDirectory(scratch_);
        system_.DeleteRegistryKey(TestKeyParent);
    }
    ~WindowsMachine() override {
        // Windows will not remove a directory that is a process's current one, so leave it first.
        system_.SetCurrentDirectory(originalDirectory_);
        RemoveTree(system_, scratch_);
        system_.DeleteRegistryKey(TestKeyParent);
    }
    sys::System& System() override { return system_; }
    std::string Scratch() const override { return scratch_; }
    std::string RegistryRoot() const override { return std::string(TestKeyParent) + "\\Case"; }
    std::string LaunchableProgram() override {
        char path[MAX_PATH + 1] = {};
        GetSystemDirectoryA(path, MAX_PATH);
        return std::string(path) + "\\cmd.exe";
    }
    std::string ProgramParameters() const override { return "/c exit 0"; }

private:
    sys::Win32System system_;
    std::string scratch_;
    std::string originalDirectory_;
};

#else

class HostMachine final : public TestMachine {
public:
    HostMachine() {
        // mkdtemp fills in the X's in place and creates the directory, so this must be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/zuvsys.XXXXXX";
        scratch_ = mkdtemp(pattern);
        originalDirectory_ = std::filesystem::current_path();
    }
    ~HostMachine() override {
        // With an error_code these calls report failure instead of throwing, and an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::current_path(originalDirectory_, ignored);
        std::filesystem::remove_all(scratch_, ignored);
    }
    sys::System& System() override { return system_; }
    // scratch_ keeps the POSIX form that std::filesystem needs for clean-up; cases see
    // "/tmp/zuvsys.Ab12Cd" as "\tmp\zuvsys.Ab12Cd".
    std::string Scratch() const override {
        std::string path = scratch_;
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        return path;
    }
    std::string RegistryRoot() const override { return "Software\\ZuvSetupTests\\Case"; }
    std::string LaunchableProgram() override { return "/bin/true"; }
    std::string ProgramParameters() const override { return ""; }

private:
    sys::HostSystem system_;
    std::string scratch_;
    std::filesystem::path originalDirectory_;
};

#endif

MachineKind MemoryKind() {
    return {"memory", [] { return std::unique_ptr<TestMachine>(new MemoryMachine); }};
}

// The backend of the platform the tests run on.
MachineKind PlatformKind() {
#ifdef _WIN32
    // The fixture's WineRunByRoot() compares this name, so renaming it would silently switch that
    // check off.
    return {"win32", [] { return std::unique_ptr<TestMachine>(new WindowsMachine); }};
#else
    return {"host", [] { return std::unique_ptr<TestMachine>(new HostMachine); }};
#endif
}

}  // namespace

bool UnderWineAsRoot() {
#ifdef _WIN32
    const char* user = std::getenv("WINEUSERNAME");
    // An unset variable gives null, which must be ruled out before the string is built and counts
    // as not root.
    return user && std::string(user) == "root";
#else
    return false;
#endif
}

std::vector<MachineKind> FileMachines() { return {MemoryKind(), PlatformKind()}; }

std::vector<MachineKind> WindowsMachines() {
#ifdef _WIN32
    return {MemoryKind(), PlatformKind()};
#else
    // The host backend is left out, so cases that need a registry or the shell run natively on the
    // memory machine alone.
    return {MemoryKind()};
#endif
}

}  // namespace zuv::test

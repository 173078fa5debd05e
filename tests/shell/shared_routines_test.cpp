// The shared routines on the memory machine: field splitting, the Windows
// directory, copies that fail midway and a target in use, the shell launch
// and restart (which only the memory machine may be asked for or made to
// fail).
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "shell/file_utils.h"
#include "shell/path_parts.h"
#include "shell/shell_launch.h"
#include "shell/split_field.h"
#include "shell/win_reboot.h"
#include "shell/windows_dir.h"
#include "sys/exception.h"
#include "sys/memory/memory_system.h"

namespace zuv::shell {
namespace {

using sys::MemorySystem;

// Takes count fields off a copy of source, since SplitField shortens the string it is given. What
// is left over goes to rest, if the caller passed one.
std::vector<std::string> Fields(std::string source, int count, std::string* rest = nullptr) {
    std::vector<std::string> fields;
    for (int i = 0; i < count; ++i) {
        std::string field;
        SplitField(source, '~', field);
        fields.push_back(field);
    }
    if (rest) *rest = source;
    return fields;
}

TEST(SplitField, TakesFieldsOffTheFrontAndRepeatsTheLast) {
    std::string rest;
    // After "a" and "b" the source is "c". With no separator left, SplitField returns the whole
    // source and does not shorten it, so the fourth call gives "c" again. A caller cannot tell a
    // missing last field from a repeated one.
    EXPECT_EQ(Fields("a~b~c", 4, &rest), (std::vector<std::string>{"a", "b", "c", "c"}));
    EXPECT_EQ(rest, "c");
    EXPECT_EQ(Fields("~b", 2, &rest), (std::vector<std::string>{"", "b"}));
    // Here the separator was the last character, so the source is empty after "a", and further
    // fields are empty too.
    EXPECT_EQ(Fields("a~", 3, &rest), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(rest, "");
    EXPECT_EQ(Fields("whole", 2, &rest), (std::vector<std::string>{"whole", "whole"}));
    EXPECT_EQ(rest, "whole");
}

TEST(PathParts, SplitAtTheLastBackslashOrColon) {
    EXPECT_EQ(ExtractFileName("C:\\dir\\file.txt"), "file.txt");
    EXPECT_EQ(ExtractFilePath("C:\\dir\\file.txt"), "C:\\dir\\");
    // With no backslash the colon divides the path, so a file named relative to a drive loses its
    // "A:".
    EXPECT_EQ(ExtractFileName("A:setup.exe"), "setup.exe");
    EXPECT_EQ(ExtractFilePath("run.exe"), "");
    // Nothing follows the last backslash, so the name is empty and not "dir".
    EXPECT_EQ(ExtractFileName("C:\\dir\\"), "");
}

TEST(GetWindowsDir, GivesTheWholeDirectoryHoweverLong) {
    MemorySystem machine;
    EXPECT_EQ(GetWindowsDir(machine), "C:\\WINDOWS");
    // 204 characters in all: 3 for the drive and its backslash, two names of 100, and one
    // backslash between them.
    const std::string longDirectory = "C:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b');
    machine.SetWindowsDirectory(longDirectory);
    EXPECT_EQ(GetWindowsDir(machine), longDirectory);
}

// Gives each test its own memory machine with a source and a destination directory, so faults and
// free space set in one test do not reach another.
class CopyFileToTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.CreateDirectory("C:\\Src");
        machine.CreateDirectory("C:\\Dest");
    }
    MemorySystem machine;
};

// A copy that fails halfway, in any of the ways a medium or a network
// share fails, leaves no partial target where there was no file, and a file
// already there (the user's older one) as it was, with nothing beside it:
// that file is replaced only by a whole copy.
TEST_F(CopyFileToTest, ACopyThatFailsMidwayIsAnErrorAndLeavesTheTargetAsItWas) {
    const std::string source = "C:\\Src\\big.bin";
    const std::string target = "C:\\Dest\\big.bin";
    const std::string copied(3 * CopyChunkSize, 'b');
    // One whole chunk and 100 bytes, so the fault strikes in the second of the three chunks, after
    // some data has already passed.
    const std::uint64_t midway = CopyChunkSize + 100;
    ASSERT_TRUE(machine.PutFile(source, copied));
    // The write faults are set on the directory, not on the target, because the data goes first to
    // a working file beside it. The messages name the target all the same. Each arrange runs just
    // before its copy, as FailNext arms a single fault.
    const struct {
        const char* what;
        std::function<void()> arrange;
        std::string message;
    } cases[] = {
        {"a full disk", [&] { machine.SetFreeSpace(CopyChunkSize + 10); },
         "Cannot write file " + target + ": There is not enough space on the disk"},
        {"a write that fails", [&] { machine.FailNext(sys::Fault::Write, "C:\\Dest"); },
         "Cannot write file " + target + ": A fault was injected for a test"},
        {"a short write", [&] { machine.FailNext(sys::Fault::Write, "C:\\Dest", midway); },
         "Cannot write file " + target + ": A fault was injected for a test"},
        {"a read that fails midway", [&] { machine.FailNext(sys::Fault::Read, source, midway); },
         "Cannot read file " + source + ": A fault was injected for a test"},
        {"a source shorter than its size", [&] { machine.FailNext(sys::Fault::EarlyEnd, source, midway); },
         "Cannot read file " + source + ": it ended before its last byte"},
    };
    // The first round has no file at the target, the second an older one. The same optional serves
    // as the expected content afterwards, empty meaning that there must be no file.
    for (const std::optional<std::string>& before : {std::optional<std::string>(),
                                                     std::optional<std::string>("the user's older big.bin")}) {
        // Put there once, before the cases: each failed copy has to leave it intact for the next.
        if (before) {
            ASSERT_TRUE(machine.PutFile(target, *before));
        }
        const std::size_t entries = before ? 3 : 2;  // ".", ".." and the file
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (before ? ", over a file" : ", no file there"));
            c.arrange();
            try {
                CopyFileTo(machine, source, "C:\\Dest");
                FAIL() << "no error";
            } catch (const Exception& error) {
                EXPECT_EQ(error.Message(), c.message);
            }
            EXPECT_EQ(machine.FileBytes(target), before);
            // Counts what is in the directory, so a working file left behind would show even when
            // the target itself is right.
            EXPECT_EQ(machine.FindFiles("C:\\Dest\\*.*", sys::attr::AnyFile).size(), entries);
            // Undoes the full disk. Without this the following cases would fail for lack of space
            // and not through their own fault.
            machine.SetFreeSpace(std::uint64_t{1} << 30);
        }
    }
    // A whole copy replaces the file.
    EXPECT_EQ(CopyFileTo(machine, source, "C:\\Dest").bytes, copied.size());
    EXPECT_EQ(machine.FileBytes(target), copied);
    EXPECT_EQ(machine.FindFiles("C:\\Dest\\*.*", sys::attr::AnyFile).size(), 3u);
    // The target was not in use, so it was replaced at once and nothing waits for a restart.
    EXPECT_TRUE(machine.PendingRenames().empty());
}

// A file in use (a running program, a loaded DLL) stays as it is; the whole
// copy waits beside it for the next start of Windows. When even that cannot
// be arranged, the copy fails and nothing is left beside the file.
TEST_F(CopyFileToTest, AFileInUseIsReplacedWhenWindowsRestarts) {
    ASSERT_TRUE(machine.PutFile("C:\\Src\\app.exe", "new app"));
    ASSERT_TRUE(machine.PutFile("C:\\Dest\\app.exe", "old app"));
    // The exclusive handle stands for a running program. It has to stay open until the end of the
    // test, or the copy could replace the file directly.
    const auto running = machine.OpenFile("C:\\Dest\\app.exe", sys::FileAccess::Read, sys::FileShare::Exclusive,
                                          sys::FileCreate::OpenExisting);
    ASSERT_TRUE(running);

    // Makes the request for a rename at restart fail once; the second copy below then goes
    // through.
    machine.FailNext(sys::Fault::RestartRename);
    try {
        CopyFileTo(machine, "C:\\Src\\app.exe", "C:\\Dest");
        FAIL() << "no error";
    } catch (const sys::EFCreateError& error) {
        EXPECT_EQ(error.Message(), "Cannot create file C:\\Dest\\app.exe: The file is being used by another process");
    }
    // The two dot entries and app.exe: the working copy was removed when the rename could not be
    // arranged.
    EXPECT_EQ(machine.FindFiles("C:\\Dest\\*.*", sys::attr::AnyFile).size(), 3u);

    // This copy counts as a success although the target is still the old file. A caller learns
    // from pendingCopy that the new content is waiting for a restart.
    const CopiedFile copied = CopyFileTo(machine, "C:\\Src\\app.exe", "C:\\Dest");
    EXPECT_EQ(copied.bytes, 7u);
    EXPECT_EQ(copied.pendingCopy, "C:\\Dest\\~ZUV0000.TMP");
    EXPECT_EQ(machine.FileBytes("C:\\Dest\\app.exe"), "old app");
    EXPECT_EQ(machine.FileBytes(copied.pendingCopy), "new app");
    // Just one rename is pending, so the failed attempt registered nothing. It leads from the
    // waiting copy to the file in use.
    ASSERT_EQ(machine.PendingRenames().size(), 1u);
    EXPECT_EQ(machine.PendingRenames()[0].first, copied.pendingCopy);
    EXPECT_EQ(machine.PendingRenames()[0].second, "C:\\Dest\\app.exe");
}

TEST(LaunchWithShell, AsksTheShellToOpenTheFile) {
    MemorySystem machine;
    ASSERT_TRUE(machine.PutFile("C:\\App\\run.exe", "MZ"));
    EXPECT_TRUE(LaunchWithShell(machine, "run.exe", "", "C:\\App\\", ShowNormally));
    // A missing file is reported by the result, not by an exception. The shell was still asked, so
    // two launches are recorded.
    EXPECT_FALSE(LaunchWithShell(machine, "missing.exe", "", "C:\\App\\", ShowNormally));
    ASSERT_EQ(machine.Launches().size(), 2u);
    EXPECT_EQ(machine.Launches()[0].file, "run.exe");
    EXPECT_EQ(machine.Launches()[0].directory, "C:\\App\\");
    // ShowNormally reaches the shell as 5, the value of SW_SHOW in Windows.
    EXPECT_EQ(machine.Launches()[0].showCommand, 5);
}

TEST(TWinReboot, EnablesTheShutdownPrivilegeOnlyAroundTheRequest) {
    MemorySystem machine;
    TWinReboot reboot(machine);
    EXPECT_TRUE(reboot.ShutdownWindows(ExitWindowsReboot));
    // One request, with the value 2, which is EWX_REBOOT in Windows.
    EXPECT_EQ(machine.ExitRequests(), std::vector<std::uint32_t>{2});
    // The privilege is switched on before the request and off after it; a third change, or a
    // missing one, would break that pairing.
    ASSERT_EQ(machine.PrivilegeChanges().size(), 2u);
    EXPECT_EQ(machine.PrivilegeChanges()[0].name, "SeShutdownPrivilege");
    EXPECT_TRUE(machine.PrivilegeChanges()[0].enable);
    EXPECT_FALSE(machine.PrivilegeChanges()[1].enable);
    EXPECT_FALSE(machine.PrivilegeEnabled("SeShutdownPrivilege"));
}

TEST(TWinReboot, AsksWindowsEvenWithoutPrivilegesAndReportsARefusal) {
    MemorySystem withoutTokens;
    // With no access tokens the privilege cannot be enabled, but the restart is requested anyway
    // and its result is what counts.
    withoutTokens.SetAccessTokens(false);
    EXPECT_TRUE(TWinReboot(withoutTokens).ShutdownWindows(ExitWindowsReboot));
    EXPECT_EQ(withoutTokens.ExitRequests().size(), 1u);

    MemorySystem refusing;
    refusing.SetRefuseExitWindows(true);
    EXPECT_FALSE(TWinReboot(refusing).ShutdownWindows(ExitWindowsReboot));
    // The privilege is not left enabled after a refusal either, so the process does not keep a
    // right it no longer needs.
    EXPECT_FALSE(refusing.PrivilegeEnabled("SeShutdownPrivilege"));
    // A privilege name the system does not know gives false and no exception.
    EXPECT_FALSE(TWinReboot(refusing).SetPrivilege("SeNoSuchPrivilege", true));
}

}  // namespace
}  // namespace zuv::shell

// The shared routines on the memory machine: field splitting, the Windows
// directory, directory paths, file copies, the shell launch and restart.
#include <gtest/gtest.h>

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
    EXPECT_EQ(Fields("a~b~c", 4, &rest), (std::vector<std::string>{"a", "b", "c", "c"}));
    EXPECT_EQ(rest, "c");
    EXPECT_EQ(Fields("~b", 2, &rest), (std::vector<std::string>{"", "b"}));
    EXPECT_EQ(Fields("a~", 3, &rest), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(rest, "");
    EXPECT_EQ(Fields("whole", 2, &rest), (std::vector<std::string>{"whole", "whole"}));
    EXPECT_EQ(rest, "whole");
}

TEST(PathParts, SplitAtTheLastBackslashOrColon) {
    EXPECT_EQ(ExtractFileName("C:\\dir\\file.txt"), "file.txt");
    EXPECT_EQ(ExtractFilePath("C:\\dir\\file.txt"), "C:\\dir\\");
    EXPECT_EQ(ExtractFileName("A:setup.exe"), "setup.exe");
    EXPECT_EQ(ExtractFilePath("run.exe"), "");
    EXPECT_EQ(ExtractFileName("C:\\dir\\"), "");
}

TEST(GetWindowsDir, GivesTheWholeDirectoryHoweverLong) {
    MemorySystem machine;
    EXPECT_EQ(GetWindowsDir(machine), "C:\\WINDOWS");
    const std::string longDirectory = "C:\\" + std::string(100, 'a') + "\\" + std::string(100, 'b');
    machine.SetWindowsDirectory(longDirectory);
    EXPECT_EQ(GetWindowsDir(machine), longDirectory);
}

TEST(MakeDirectoryPath, CreatesEveryMissingLevel) {
    MemorySystem machine;
    MakeDirectoryPath(machine, "C:\\One\\Two\\Three");
    EXPECT_TRUE(*machine.GetAttributes("C:\\One\\Two\\Three") & sys::attr::Directory);
    // Again, with a trailing separator: nothing changes and nothing fails.
    MakeDirectoryPath(machine, "C:\\One\\Two\\Three\\");
    MakeDirectoryPath(machine, "C:\\One\\Four\\");
    EXPECT_TRUE(machine.GetAttributes("C:\\One\\Four"));
    MakeDirectoryPath(machine, "C:");
    MakeDirectoryPath(machine, "C:\\");
}

TEST(MakeDirectoryPath, RaisesOnlyForAnEmptyPath) {
    MemorySystem machine;
    try {
        MakeDirectoryPath(machine, "");
        FAIL() << "no error";
    } catch (const sys::EInOutError& error) {
        EXPECT_EQ(error.Message(), "Unable to create directory");
    }
    // A file in the way: the directory is not made, and that is not reported.
    ASSERT_TRUE(machine.PutFile("C:\\Blocked", "x"));
    EXPECT_NO_THROW(MakeDirectoryPath(machine, "C:\\Blocked\\Inner"));
    EXPECT_FALSE(machine.GetAttributes("C:\\Blocked\\Inner"));
    // A missing drive: neither.
    EXPECT_NO_THROW(MakeDirectoryPath(machine, "Q:\\Nowhere"));
}

class CopyFileToTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.CreateDirectory("C:\\Src");
        machine.CreateDirectory("C:\\Dest");
    }
    MemorySystem machine;
};

TEST_F(CopyFileToTest, KeepsTheNameWhetherTheDirectoryEndsInASeparatorOrNot) {
    ASSERT_TRUE(machine.PutFile("C:\\Src\\app.exe", "program"));
    CopyFileTo(machine, "C:\\Src\\app.exe", "C:\\Dest");
    EXPECT_EQ(machine.FileBytes("C:\\Dest\\app.exe"), "program");
    ASSERT_TRUE(machine.PutFile("C:\\Src\\app.exe", "second"));
    CopyFileTo(machine, "C:\\Src\\app.exe", "C:\\Dest\\");
    EXPECT_EQ(machine.FileBytes("C:\\Dest\\app.exe"), "second");
}

TEST_F(CopyFileToTest, CopiesEveryLengthAroundTheChunkSize) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, CopyChunkSize - 1, CopyChunkSize,
                                   CopyChunkSize + 1, 3 * CopyChunkSize + 17}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + size);
        ASSERT_TRUE(machine.PutFile("C:\\Src\\data.bin", bytes));
        CopyFileTo(machine, "C:\\Src\\data.bin", "C:\\Dest");
        EXPECT_EQ(machine.FileBytes("C:\\Dest\\data.bin"), bytes) << size;
    }
}

TEST_F(CopyFileToTest, ReplacesAnExistingTargetFileAndLeavesNoHandleOpen) {
    ASSERT_TRUE(machine.PutFile("C:\\Src\\a.txt", "new"));
    ASSERT_TRUE(machine.PutFile("C:\\Dest\\b.txt", "old and longer"));
    ASSERT_TRUE(machine.SetAttributes("C:\\Src\\a.txt", sys::attr::ReadOnly));
    CopyFileTo(machine, "C:\\Src\\a.txt", "C:\\Dest\\b.txt");
    EXPECT_EQ(machine.FileBytes("C:\\Dest\\b.txt"), "new");
    // The source's attributes stay behind.
    EXPECT_EQ(*machine.GetAttributes("C:\\Dest\\b.txt") & sys::attr::ReadOnly, 0u);
    // Both files were closed: each can be opened exclusively.
    EXPECT_TRUE(machine.OpenFile("C:\\Src\\a.txt", sys::FileAccess::Read, sys::FileShare::Exclusive,
                                 sys::FileCreate::OpenExisting));
    EXPECT_TRUE(machine.OpenFile("C:\\Dest\\b.txt", sys::FileAccess::ReadWrite, sys::FileShare::Exclusive,
                                 sys::FileCreate::OpenExisting));
}

TEST_F(CopyFileToTest, ReportsASourceThatCannotBeOpened) {
    ASSERT_TRUE(machine.PutFile("C:\\Src\\busy.txt", "x"));
    const auto writer = machine.OpenFile("C:\\Src\\busy.txt", sys::FileAccess::Write, sys::FileShare::DenyNone,
                                         sys::FileCreate::OpenExisting);
    for (const char* source : {"C:\\Src\\missing.txt", "C:\\Src\\busy.txt"}) {
        try {
            CopyFileTo(machine, source, "C:\\Dest");
            FAIL() << "no error for " << source;
        } catch (const sys::EFOpenError& error) {
            EXPECT_EQ(error.Message(), std::string("Cannot open file ") + source);
        }
    }
}

TEST_F(CopyFileToTest, ReportsATargetThatCannotBeCreated) {
    ASSERT_TRUE(machine.PutFile("C:\\Src\\a.txt", "x"));
    ASSERT_TRUE(machine.PutFile("C:\\Dest\\a.txt", "locked"));
    {
        const auto holder = machine.OpenFile("C:\\Dest\\a.txt", sys::FileAccess::Read, sys::FileShare::Exclusive,
                                             sys::FileCreate::OpenExisting);
        EXPECT_THROW(
            {
                try {
                    CopyFileTo(machine, "C:\\Src\\a.txt", "C:\\Dest");
                } catch (const sys::EFCreateError& error) {
                    EXPECT_EQ(error.Message(), "Cannot create file C:\\Dest\\a.txt");
                    throw;
                }
            },
            sys::EFCreateError);
    }
    // A destination that does not exist is taken for a directory, which is not made.
    EXPECT_THROW(CopyFileTo(machine, "C:\\Src\\a.txt", "C:\\NoSuchDir"), sys::EFCreateError);
    EXPECT_FALSE(machine.GetAttributes("C:\\NoSuchDir"));
    // The source is closed again after a failed copy.
    EXPECT_TRUE(machine.DeleteFile("C:\\Src\\a.txt"));
}

TEST_F(CopyFileToTest, AFailedWriteIsAnErrorAndLeavesNoPartialTarget) {
    ASSERT_TRUE(machine.PutFile("C:\\Src\\big.bin", std::string(3 * CopyChunkSize, 'b')));
    machine.SetFreeSpace(CopyChunkSize + 10);
    try {
        CopyFileTo(machine, "C:\\Src\\big.bin", "C:\\Dest");
        FAIL() << "no error";
    } catch (const sys::EWriteError& error) {
        EXPECT_EQ(error.Message(), "Cannot write file C:\\Dest\\big.bin");
    }
    EXPECT_FALSE(machine.FileBytes("C:\\Dest\\big.bin"));
    machine.SetFreeSpace(std::uint64_t{1} << 30);
    machine.FailNext(sys::Fault::Write);
    EXPECT_THROW(CopyFileTo(machine, "C:\\Src\\big.bin", "C:\\Dest"), sys::EWriteError);
    EXPECT_FALSE(machine.FileBytes("C:\\Dest\\big.bin"));
}

TEST(LaunchWithShell, AsksTheShellToOpenTheFile) {
    MemorySystem machine;
    ASSERT_TRUE(machine.PutFile("C:\\App\\run.exe", "MZ"));
    LaunchWithShell(machine, "run.exe", "", "C:\\App\\", ShowNormally);
    LaunchWithShell(machine, "missing.exe", "", "C:\\App\\", ShowNormally);
    ASSERT_EQ(machine.Launches().size(), 2u);
    EXPECT_EQ(machine.Launches()[0].file, "run.exe");
    EXPECT_EQ(machine.Launches()[0].directory, "C:\\App\\");
    EXPECT_EQ(machine.Launches()[0].showCommand, 5);
}

TEST(TWinReboot, EnablesTheShutdownPrivilegeOnlyAroundTheRequest) {
    MemorySystem machine;
    TWinReboot reboot(machine);
    EXPECT_TRUE(reboot.ShutdownWindows(ExitWindowsReboot));
    EXPECT_EQ(machine.ExitRequests(), std::vector<std::uint32_t>{2});
    ASSERT_EQ(machine.PrivilegeChanges().size(), 2u);
    EXPECT_EQ(machine.PrivilegeChanges()[0].name, "SeShutdownPrivilege");
    EXPECT_TRUE(machine.PrivilegeChanges()[0].enable);
    EXPECT_FALSE(machine.PrivilegeChanges()[1].enable);
    EXPECT_FALSE(machine.PrivilegeEnabled("SeShutdownPrivilege"));
}

TEST(TWinReboot, AsksWindowsEvenWithoutPrivilegesAndReportsARefusal) {
    MemorySystem withoutTokens;
    withoutTokens.SetAccessTokens(false);
    EXPECT_TRUE(TWinReboot(withoutTokens).ShutdownWindows(ExitWindowsReboot));
    EXPECT_EQ(withoutTokens.ExitRequests().size(), 1u);

    MemorySystem refusing;
    refusing.SetRefuseExitWindows(true);
    EXPECT_FALSE(TWinReboot(refusing).ShutdownWindows(ExitWindowsReboot));
    EXPECT_FALSE(refusing.PrivilegeEnabled("SeShutdownPrivilege"));
    EXPECT_FALSE(TWinReboot(refusing).SetPrivilege("SeNoSuchPrivilege", true));
}

}  // namespace
}  // namespace zuv::shell

// MakeDirectoryPath and CopyFileTo against every backend with sharing modes:
// the memory machine, and the real Windows API in the Windows build.
#include "shell/file_utils.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "shell/path_parts.h"
#include "support/machine_fixture.h"
#include "sys/exception.h"

namespace zuv::shell {
namespace {

class FileUtilsTest : public test::Conformance {
protected:
    void SetUp() override {
        test::Conformance::SetUp();
        ASSERT_TRUE(Sys().CreateDirectory(Path("Src")));
        ASSERT_TRUE(Sys().CreateDirectory(Path("Dest")));
    }
};

TEST_P(FileUtilsTest, MakeDirectoryPathCreatesEveryMissingLevel) {
    MakeDirectoryPath(Sys(), Path("One\\Two\\Three"));
    EXPECT_TRUE(*Sys().GetAttributes(Path("One\\Two\\Three")) & sys::attr::Directory);
    // Again, with a trailing separator: nothing changes and nothing fails.
    MakeDirectoryPath(Sys(), Path("One\\Two\\Three\\"));
    MakeDirectoryPath(Sys(), Path("One\\Four\\"));
    EXPECT_TRUE(Exists("One\\Four"));
    const std::string drive = Machine().Scratch().substr(0, 2);
    MakeDirectoryPath(Sys(), drive);
    MakeDirectoryPath(Sys(), drive + "\\");
}

TEST_P(FileUtilsTest, MakeDirectoryPathRaisesOnlyForAnEmptyPath) {
    try {
        MakeDirectoryPath(Sys(), "");
        FAIL() << "no error";
    } catch (const sys::EInOutError& error) {
        EXPECT_EQ(error.Message(), "Unable to create directory");
    }
    // A file in the way: the directory is not made, and that is not reported.
    Put("Blocked", "x");
    EXPECT_NO_THROW(MakeDirectoryPath(Sys(), Path("Blocked\\Inner")));
    EXPECT_FALSE(Exists("Blocked\\Inner"));
}

TEST_P(FileUtilsTest, CopyKeepsTheNameWhetherTheDirectoryEndsInASeparatorOrNot) {
    Put("Src\\app.exe", "program");
    CopyFileTo(Sys(), Path("Src\\app.exe"), Path("Dest"));
    EXPECT_EQ(Get("Dest\\app.exe"), "program");
    Put("Src\\app.exe", "second");
    CopyFileTo(Sys(), Path("Src\\app.exe"), Path("Dest\\"));
    EXPECT_EQ(Get("Dest\\app.exe"), "second");
}

TEST_P(FileUtilsTest, CopiesEveryLengthAroundTheChunkSize) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, CopyChunkSize - 1, CopyChunkSize,
                                   CopyChunkSize + 1, 3 * CopyChunkSize + 17}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + size);
        Put("Src\\data.bin", bytes);
        CopyFileTo(Sys(), Path("Src\\data.bin"), Path("Dest"));
        EXPECT_EQ(Get("Dest\\data.bin"), bytes) << size;
    }
}

TEST_P(FileUtilsTest, CopyReplacesAnExistingTargetFileAndLeavesNoHandleOpen) {
    Put("Src\\a.txt", "new");
    Put("Dest\\a.txt", "old and longer");
    ASSERT_TRUE(Sys().SetAttributes(Path("Src\\a.txt"), sys::attr::ReadOnly));
    CopyFileTo(Sys(), Path("Src\\a.txt"), Path("Dest"));
    EXPECT_EQ(Get("Dest\\a.txt"), "new");
    // The source's attributes stay behind.
    EXPECT_EQ(*Sys().GetAttributes(Path("Dest\\a.txt")) & sys::attr::ReadOnly, 0u);
    // Both files were closed: each can be opened exclusively.
    EXPECT_TRUE(Sys().OpenFile(Path("Src\\a.txt"), sys::FileAccess::Read, sys::FileShare::Exclusive,
                               sys::FileCreate::OpenExisting));
    EXPECT_TRUE(Sys().OpenFile(Path("Dest\\a.txt"), sys::FileAccess::ReadWrite, sys::FileShare::Exclusive,
                               sys::FileCreate::OpenExisting));
}

// A file of the user's that stands in the copy's way is left as it was,
// with nothing beside it: one where the directory should be (the directory
// could not be made on its account) is not taken for the target, and a
// read-only one at the target is not replaced.
TEST_P(FileUtilsTest, CopyThatAFileOfTheUsersStandsInFailsAndLeavesThatFileAsItWas) {
    const struct {
        const char* what;
        std::string usersFile;
        bool readOnly;
        std::string destination;
    } cases[] = {
        {"a file named like the directory", "Dest\\z", false, "Dest\\z"},
        {"a read-only file at the target", "Dest\\a.txt", true, "Dest"},
    };
    Put("Src\\a.txt", "new");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Put(c.usersFile, "the user's");
        if (c.readOnly) {
            ASSERT_TRUE(Sys().SetAttributes(Path(c.usersFile), sys::attr::ReadOnly));
        }
        try {
            CopyFileTo(Sys(), Path("Src\\a.txt"), Path(c.destination));
            FAIL() << "no error";
        } catch (const sys::EFCreateError& error) {
            EXPECT_EQ(error.Message(), "Cannot create file " + Path(c.destination + "\\a.txt"));
        }
        EXPECT_EQ(Get(c.usersFile), "the user's");
        std::vector<std::string> names;
        for (const auto& found : Sys().FindFiles(Path("Dest\\*.*"), sys::attr::AnyFile)) names.push_back(found.name);
        EXPECT_THAT(names, ::testing::UnorderedElementsAre(".", "..", shell::ExtractFileName(Path(c.usersFile))));
        ASSERT_TRUE(Sys().SetAttributes(Path(c.usersFile), sys::attr::Normal));
        ASSERT_TRUE(Sys().DeleteFile(Path(c.usersFile)));
    }
}

TEST_P(FileUtilsTest, CopyReportsASourceThatCannotBeOpened) {
    Put("Src\\busy.txt", "x");
    const auto writer = Sys().OpenFile(Path("Src\\busy.txt"), sys::FileAccess::Write, sys::FileShare::DenyNone,
                                       sys::FileCreate::OpenExisting);
    ASSERT_TRUE(writer);
    for (const std::string& source : {Path("Src\\missing.txt"), Path("Src\\busy.txt")}) {
        try {
            CopyFileTo(Sys(), source, Path("Dest"));
            FAIL() << "no error for " << source;
        } catch (const sys::EFOpenError& error) {
            EXPECT_EQ(error.Message(), "Cannot open file " + source);
        }
    }
}

TEST_P(FileUtilsTest, CopyReportsATargetThatCannotBeCreated) {
    Put("Src\\a.txt", "x");
    // A destination that does not exist is taken for a directory, which is not made.
    EXPECT_THROW(CopyFileTo(Sys(), Path("Src\\a.txt"), Path("NoSuchDir")), sys::EFCreateError);
    EXPECT_FALSE(Exists("NoSuchDir"));
    // The source is closed again after a failed copy.
    EXPECT_TRUE(Sys().DeleteFile(Path("Src\\a.txt")));
}

INSTANTIATE_TEST_SUITE_P(Backends, FileUtilsTest, ::testing::ValuesIn(test::WindowsMachines()), test::NameOfMachine());

}  // namespace
}  // namespace zuv::shell

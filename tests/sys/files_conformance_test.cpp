// Files and directories: the same cases against every backend with files.
#include "support/machine_fixture.h"
#include "sys/dos_time.h"

namespace zuv::test {
namespace {

using sys::FileAccess;
using sys::FileCreate;
using sys::FileShare;
namespace attr = sys::attr;

// Runs one set of file and directory cases against the backends that FileMachines() supplies, so
// that they have to agree on results and on error codes. The cases act through Sys() on names
// built by Path(), while Put, Get and Exists prepare and check contents. Where an error code
// matters, LastError() is read directly after the failed call, before another call can change it.
// A second fixture holds the cases on sharing modes and hidden files and runs on WindowsMachines()
// only.
class FileCases : public Conformance {};

TEST_P(FileCases, WritesReadsSeeksAndSizes) {
    auto file = Sys().OpenFile(Path("data.bin"), FileAccess::ReadWrite, FileShare::Exclusive, FileCreate::CreateAlways);
    ASSERT_TRUE(file);
    file->WriteAll("hello world", 11);
    EXPECT_EQ(file->Size(), 11);
    // Seek returns the new position counted from the start. From 6 only "world" is left, so a read
    // of 16 bytes gives 5, and the read after it gives 0: the end of the file is a short count,
    // not an error.
    EXPECT_EQ(file->Seek(6, sys::SeekOrigin::Begin), 6);
    char buffer[16] = {};
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "world");
    EXPECT_EQ(file->Read(buffer, sizeof buffer), 0u);
    // Counted from the end: 11 - 5 = 6.
    EXPECT_EQ(file->Seek(-5, sys::SeekOrigin::End), 6);
    // A target before the start of the file is refused with -1.
    EXPECT_EQ(file->Seek(-1, sys::SeekOrigin::Begin), -1);
    // Writing beyond the end fills the gap with zeros.
    EXPECT_EQ(file->Seek(13, sys::SeekOrigin::Begin), 13);
    // The text ends at 11, so offsets 11 and 12 are the gap and "!" lands at 13, which makes 14
    // bytes.
    file->WriteAll("!", 1);
    // The handle was opened Exclusive, so it is released before Get reads the same file.
    file.reset();
    // The explicit length keeps the two zero bytes; without it the string would end at the first
    // of them.
    EXPECT_EQ(Get("data.bin"), std::string("hello world\0\0!", 14));
}

TEST_P(FileCases, CreateReplacesAndOpenNeedsAnExistingFile) {
    Put("a.txt", "old contents");
    // The second text is shorter on purpose: if the old contents were overwritten but not cut off,
    // "new contents" would come back.
    Put("a.txt", "new");
    EXPECT_EQ(Get("a.txt"), "new");
    EXPECT_FALSE(Sys().OpenFile(Path("missing.txt"), FileAccess::Read, FileShare::DenyNone, FileCreate::OpenExisting));
    // CreateAlways makes the file but not the directory it should lie in.
    EXPECT_FALSE(Sys().OpenFile(Path("nodir\\b.txt"), FileAccess::Write, FileShare::DenyNone,
                                FileCreate::CreateAlways));
}

TEST_P(FileCases, ReadOnlyFilesCanBeReadButNotWrittenReplacedOrDeleted) {
    Put("locked.txt", "keep");
    ASSERT_TRUE(Sys().SetAttributes(Path("locked.txt"), attr::ReadOnly));
    EXPECT_TRUE(*Sys().GetAttributes(Path("locked.txt")) & attr::ReadOnly);
    EXPECT_EQ(Get("locked.txt"), "keep");
    // Both ways to write are tried, opening the file as it is and replacing it. The deletion below
    // stands outside this condition, so it has to be refused for root as well.
    if (!WineRunByRoot()) {
        EXPECT_FALSE(Sys().OpenFile(Path("locked.txt"), FileAccess::Write, FileShare::DenyNone, FileCreate::OpenExisting));
        EXPECT_EQ(Sys().LastError(), sys::Error::AccessDenied);
        EXPECT_FALSE(Sys().OpenFile(Path("locked.txt"), FileAccess::Write, FileShare::DenyNone, FileCreate::CreateAlways));
        EXPECT_EQ(Sys().LastError(), sys::Error::AccessDenied);
    }
    EXPECT_FALSE(Sys().DeleteFile(Path("locked.txt")));
    EXPECT_EQ(Sys().LastError(), sys::Error::AccessDenied);
    // Taking the attribute away makes the same deletion succeed, which shows that the attribute
    // alone was the obstacle.
    ASSERT_TRUE(Sys().SetAttributes(Path("locked.txt"), attr::Normal));
    EXPECT_EQ(*Sys().GetAttributes(Path("locked.txt")) & attr::ReadOnly, 0u);
    EXPECT_TRUE(Sys().DeleteFile(Path("locked.txt")));
    EXPECT_FALSE(Exists("locked.txt"));
}

TEST_P(FileCases, ReplaceGivesAFileItsNewNameInOneStepUnlessTheOldOneIsLocked) {
    Put("a.txt", "old");
    Put("new.tmp", "new");
    EXPECT_TRUE(Sys().RenameReplacing(Path("new.tmp"), Path("a.txt")));
    EXPECT_EQ(Get("a.txt"), "new");
    EXPECT_FALSE(Exists("new.tmp"));
    Put("b.tmp", "b");
    // The target need not exist: the call is then a plain rename.
    EXPECT_TRUE(Sys().RenameReplacing(Path("b.tmp"), Path("b.txt")));
    EXPECT_EQ(Get("b.txt"), "b");
    // A missing source fails and must leave the target's contents alone, as the next line checks.
    EXPECT_FALSE(Sys().RenameReplacing(Path("missing.tmp"), Path("a.txt")));
    EXPECT_EQ(Get("a.txt"), "new");
    // A read-only file and a directory are not replaced; the new file stays.
    // (Wine run by root writes through the read-only attribute.)
    Put("c.tmp", "c");
    Put("locked.txt", "keep");
    ASSERT_TRUE(Sys().SetAttributes(Path("locked.txt"), attr::ReadOnly));
    // Where the attribute does not hold, the call would succeed and move c.tmp away, and the
    // directory check below still needs that file.
    if (!WineRunByRoot()) {
        EXPECT_FALSE(Sys().RenameReplacing(Path("c.tmp"), Path("locked.txt")));
        EXPECT_EQ(Get("locked.txt"), "keep");
    }
    ASSERT_TRUE(Sys().CreateDirectory(Path("dir")));
    EXPECT_FALSE(Sys().RenameReplacing(Path("c.tmp"), Path("dir")));
    EXPECT_EQ(Get("c.tmp"), "c");
    // Leaves behind a file that can be deleted again.
    ASSERT_TRUE(Sys().SetAttributes(Path("locked.txt"), attr::Normal));
}

TEST_P(FileCases, DirectoriesAreNoFiles) {
    ASSERT_TRUE(Sys().CreateDirectory(Path("dir")));
    EXPECT_TRUE(*Sys().GetAttributes(Path("dir")) & attr::Directory);
    // The directory exists, so the error is AccessDenied and not one about a missing file.
    EXPECT_FALSE(Sys().OpenFile(Path("dir"), FileAccess::Read, FileShare::DenyNone, FileCreate::OpenExisting));
    EXPECT_EQ(Sys().LastError(), sys::Error::AccessDenied);
    EXPECT_FALSE(Sys().OpenFile(Path("dir"), FileAccess::Write, FileShare::DenyNone, FileCreate::CreateAlways));
    EXPECT_FALSE(Sys().DeleteFile(Path("dir")));
    EXPECT_TRUE(Exists("dir"));
}

TEST_P(FileCases, CreatesAndRemovesDirectories) {
    ASSERT_TRUE(Sys().CreateDirectory(Path("outer")));
    EXPECT_FALSE(Sys().CreateDirectory(Path("outer")));
    EXPECT_EQ(Sys().LastError(), sys::Error::AlreadyExists);
    // Only the last part of a path is made; missing parents are not filled in.
    EXPECT_FALSE(Sys().CreateDirectory(Path("missing\\inner")));
    ASSERT_TRUE(Sys().CreateDirectory(Path("outer\\inner")));
    Put("outer\\file.txt", "x");
    // At this point outer holds both inner and file.txt. They have to go first, each by its own
    // call, before the removal further down can succeed.
    EXPECT_FALSE(Sys().RemoveDirectory(Path("outer")));
    EXPECT_EQ(Sys().LastError(), sys::Error::DirectoryNotEmpty);
    // RemoveDirectory refuses a file, just as DeleteFile refuses a directory.
    EXPECT_FALSE(Sys().RemoveDirectory(Path("outer\\file.txt")));
    EXPECT_TRUE(Sys().RemoveDirectory(Path("outer\\inner")));
    EXPECT_TRUE(Sys().DeleteFile(Path("outer\\file.txt")));
    EXPECT_TRUE(Sys().RemoveDirectory(Path("outer")));
    EXPECT_FALSE(Exists("outer"));
    EXPECT_FALSE(Sys().RemoveDirectory(Path("outer")));
}

// A private directory is always one this call made: whatever bears the
// name already (a directory, a file) makes it fail.
TEST_P(FileCases, APrivateDirectoryIsAlwaysNewlyMadeAndUsableByItsMaker) {
    ASSERT_TRUE(Sys().CreatePrivateDirectory(Path("private")));
    // Comparing both bits with Directory alone demands a set directory bit and a clear reparse
    // point bit, so a link to a directory would not pass.
    EXPECT_EQ(*Sys().GetAttributes(Path("private")) & (attr::Directory | attr::ReparsePoint), attr::Directory);
    Put("private\\inside.txt", "ours");
    EXPECT_EQ(Get("private\\inside.txt"), "ours");
    EXPECT_FALSE(Sys().CreatePrivateDirectory(Path("private")));
    EXPECT_EQ(Sys().LastError(), sys::Error::AlreadyExists);
    Put("taken", "a file");
    EXPECT_FALSE(Sys().CreatePrivateDirectory(Path("taken")));
    EXPECT_EQ(Sys().LastError(), sys::Error::AlreadyExists);
    // The refused call must not touch the file that already had the name.
    EXPECT_EQ(Get("taken"), "a file");
    EXPECT_FALSE(Sys().CreatePrivateDirectory(Path("missing\\private")));
}

TEST_P(FileCases, KeepsTheLastWriteTimeGivenAsDosDateAndTime) {
    // DOS time counts seconds in steps of two, so an even number such as 58 comes back exactly,
    // while 59 could not.
    const std::uint32_t stamp = sys::PackDosDateTime({1999, 12, 31, 23, 59, 58});
    {
        auto file = Sys().OpenFile(Path("dated.txt"), FileAccess::Write, FileShare::Exclusive, FileCreate::CreateAlways);
        ASSERT_TRUE(file);
        file->WriteAll("abc", 3);
        // Set after the write, because writing would itself renew the time. The block then closes
        // the file before its entry is looked up.
        EXPECT_TRUE(file->SetLastWriteTime(stamp));
        // Not a real date: month 13.
        EXPECT_FALSE(file->SetLastWriteTime(sys::PackDosDateTime({2000, 13, 1, 0, 0, 0})));
    }
    // A name without wildcards finds just that entry. Its time must still be the first stamp, so
    // the rejected one has changed nothing.
    const auto found = Sys().FindFiles(Path("dated.txt"), attr::AnyFile);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lastWrite, stamp);
    EXPECT_EQ(found[0].size, 3u);
}

TEST_P(FileCases, AttributesComeBackUnderTheirMasks) {
    Put("plain.txt", "x");
    // Archive is left out of this mask because Windows sets it on newly written files.
    const std::uint32_t visible = attr::ReadOnly | attr::Hidden | attr::System | attr::Directory;
    EXPECT_EQ(*Sys().GetAttributes(Path("plain.txt")) & visible, 0u);
    EXPECT_FALSE(Sys().GetAttributes(Path("none.txt")));
    EXPECT_FALSE(Sys().SetAttributes(Path("none.txt"), attr::ReadOnly));
}

TEST_P(FileCases, ReportsFreeSpace) {
    const auto free = Sys().FreeDiskSpace(Machine().Scratch() + "\\");
    ASSERT_TRUE(free);
    EXPECT_GT(*free, 0u);
}

TEST_P(FileCases, TheRunningProgramsOwnFileIsAFullPathToAFile) {
    const std::string program = Sys().GetProgramFile();
    // A path that is already full resolves to itself, so equality shows that the program's name
    // was given in full.
    EXPECT_EQ(Sys().GetFullPath(program), program);
    const auto attributes = Sys().GetAttributes(program);
    ASSERT_TRUE(attributes) << program;
    EXPECT_EQ(*attributes & attr::Directory, 0u);
}

// Makes one instance of each case per machine, with NameOfMachine() supplying the last part of the
// test's name.
INSTANTIATE_TEST_SUITE_P(Backends, FileCases, ::testing::ValuesIn(FileMachines()), NameOfMachine());

// Sharing modes and hidden files are Windows matters: the host does not
// lock files against each other.
class SharingCases : public Conformance {};

// Two opens of one file, the second tried while the first is still held. It is allowed only if
// each side's sharing mode admits the other side's access.
struct SharingCase {
    FileAccess firstAccess;
    FileShare firstShare;
    FileAccess secondAccess;
    FileShare secondShare;
    bool allowed;
};

TEST_P(SharingCases, SecondOpensFollowTheSharingModes) {
    // The check runs both ways. In case 5 the writer shares everything, yet the second open fails
    // because its own DenyWrite collides with the writer already there. In case 7 the first open
    // denies reading only, so a writer gets in.
    const SharingCase cases[] = {
        {FileAccess::Read, FileShare::DenyWrite, FileAccess::Read, FileShare::DenyWrite, true},
        {FileAccess::Read, FileShare::DenyWrite, FileAccess::Write, FileShare::DenyNone, false},
        {FileAccess::Read, FileShare::Exclusive, FileAccess::Read, FileShare::DenyNone, false},
        {FileAccess::Write, FileShare::Exclusive, FileAccess::Read, FileShare::DenyNone, false},
        {FileAccess::Read, FileShare::DenyNone, FileAccess::Write, FileShare::DenyNone, true},
        {FileAccess::Write, FileShare::DenyNone, FileAccess::Read, FileShare::DenyWrite, false},
        {FileAccess::Read, FileShare::DenyRead, FileAccess::Read, FileShare::DenyNone, false},
        {FileAccess::Read, FileShare::DenyRead, FileAccess::Write, FileShare::DenyNone, true},
        {FileAccess::ReadWrite, FileShare::DenyNone, FileAccess::Read, FileShare::DenyNone, true},
        {FileAccess::Read, FileShare::DenyNone, FileAccess::Read, FileShare::DenyRead, false},
    };
    Put("shared.txt", "data");
    int index = 0;
    for (const SharingCase& c : cases) {
        // Both handles die at the end of each round, so no case inherits an open file from the one
        // before.
        auto first = Sys().OpenFile(Path("shared.txt"), c.firstAccess, c.firstShare, FileCreate::OpenExisting);
        ASSERT_TRUE(first) << "case " << index;
        auto second = Sys().OpenFile(Path("shared.txt"), c.secondAccess, c.secondShare, FileCreate::OpenExisting);
        EXPECT_EQ(second != nullptr, c.allowed) << "case " << index;
        if (!c.allowed) {
            EXPECT_EQ(Sys().LastError(), sys::Error::SharingViolation) << "case " << index;
        }
        ++index;
    }
}

TEST_P(SharingCases, OpenFilesCannotBeReplacedOrDeleted) {
    Put("busy.txt", "data");
    {
        auto reader = Sys().OpenFile(Path("busy.txt"), FileAccess::Read, FileShare::DenyWrite, FileCreate::OpenExisting);
        ASSERT_TRUE(reader);
        // The refusal has to come before the file is cut to nothing; the contents are compared
        // after the block.
        EXPECT_FALSE(Sys().OpenFile(Path("busy.txt"), FileAccess::Write, FileShare::Exclusive, FileCreate::CreateAlways));
        EXPECT_EQ(Sys().LastError(), sys::Error::SharingViolation);
        EXPECT_FALSE(Sys().DeleteFile(Path("busy.txt")));
        EXPECT_EQ(Sys().LastError(), sys::Error::SharingViolation);
        Put("other.tmp", "other");
        EXPECT_FALSE(Sys().RenameReplacing(Path("other.tmp"), Path("busy.txt")));
    }
    EXPECT_EQ(Get("busy.txt"), "data");
    // The reader is closed by now, so the deletion that failed above goes through.
    EXPECT_TRUE(Sys().DeleteFile(Path("busy.txt")));
}

TEST_P(SharingCases, KeepsHiddenAndSystemAttributes) {
    Put("secret.txt", "x");
    ASSERT_TRUE(Sys().SetAttributes(Path("secret.txt"), attr::Hidden | attr::System));
    // Comparing with both bits demands both; a mere test for nonzero would pass with one of them.
    EXPECT_EQ(*Sys().GetAttributes(Path("secret.txt")) & (attr::Hidden | attr::System), attr::Hidden | attr::System);
    EXPECT_EQ(Get("secret.txt"), "x");
}

INSTANTIATE_TEST_SUITE_P(Backends, SharingCases, ::testing::ValuesIn(WindowsMachines()), NameOfMachine());

}  // namespace
}  // namespace zuv::test

// Full paths, the current directory and the Windows and system
// directories, on the backends with Windows drives.
#include "support/machine_fixture.h"

namespace zuv::test {
namespace {

// Checks how names turn into full paths, how the current directory is changed and what holds for
// the Windows and system directories and for drive roots. Expected values are built from the
// machine's scratch directory, so the cases do not depend on a certain drive or place. Tests that
// use relative names set the current directory first.
class PathCases : public Conformance {};

TEST_P(PathCases, ResolvesPathsAsWindowsDoes) {
    const std::string scratch = Machine().Scratch();
    ASSERT_TRUE(Sys().SetCurrentDirectory(scratch));
    EXPECT_EQ(Sys().GetCurrentDirectory(), scratch);
    // The drive is the letter with its colon; the parent is what stands before the last backslash.
    const std::string drive = scratch.substr(0, 2);
    const std::string parent = scratch.substr(0, scratch.rfind('\\'));
    struct Case {
        std::string path;
        std::string full;
    };
    // A closing backslash is kept, but a closing "." or ".." leaves none. Steps above the root
    // stop there. A drive without a backslash, as in drive + "x", means the current directory on
    // that drive. Dots and blanks at the end of a name are dropped.
    const Case cases[] = {
        {"file.txt", scratch + "\\file.txt"},
        {"sub\\..\\file.txt", scratch + "\\file.txt"},
        {".\\a\\.\\b", scratch + "\\a\\b"},
        {"a\\", scratch + "\\a\\"},
        {"a/b", scratch + "\\a\\b"},
        {"a\\b\\.", scratch + "\\a\\b"},
        {"a\\b\\..", scratch + "\\a"},
        {"..\\x", parent + "\\x"},
        {"\\x", drive + "\\x"},
        {"\\..\\..\\x", drive + "\\x"},
        {drive + "x", scratch + "\\x"},
        {scratch + "\\\\y", scratch + "\\y"},
        {scratch + "\\Mixed Case.TXT", scratch + "\\Mixed Case.TXT"},
        {"name.txt.", scratch + "\\name.txt"},
        {"name ", scratch + "\\name"},
        {drive + "\\", drive + "\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(Sys().GetFullPath(c.path), c.full) << c.path;
}

TEST_P(PathCases, ChangesTheCurrentDirectoryOnlyToDirectories) {
    ASSERT_TRUE(Sys().CreateDirectory(Path("work")));
    Put("file.txt", "x");
    EXPECT_FALSE(Sys().SetCurrentDirectory(Path("missing")));
    // Existing is not enough: a file is refused too.
    EXPECT_FALSE(Sys().SetCurrentDirectory(Path("file.txt")));
    ASSERT_TRUE(Sys().SetCurrentDirectory(Path("work")));
    EXPECT_EQ(Sys().GetCurrentDirectory(), Path("work"));
    // Relative names now land in the new directory.
    auto file = Sys().OpenFile("inside.txt", sys::FileAccess::Write, sys::FileShare::Exclusive,
                               sys::FileCreate::CreateAlways);
    ASSERT_TRUE(file);
    file.reset();
    EXPECT_TRUE(Exists("work\\inside.txt"));
    // The current directory cannot be removed while it is current.
    ASSERT_TRUE(Sys().DeleteFile(Path("work\\inside.txt")));
    // The directory is empty by now, so this refusal comes from its being current; after the move
    // to the scratch directory the same call succeeds.
    EXPECT_FALSE(Sys().RemoveDirectory(Path("work")));
    ASSERT_TRUE(Sys().SetCurrentDirectory(Machine().Scratch()));
    EXPECT_TRUE(Sys().RemoveDirectory(Path("work")));
}

TEST_P(PathCases, TheWindowsAndSystemDirectoriesExistWithoutTrailingSeparator) {
    for (const std::string& directory : {Sys().GetWindowsDirectory(), Sys().GetSystemDirectory()}) {
        // More than three characters rules out a bare drive root and makes the two character
        // checks below valid.
        ASSERT_GT(directory.size(), 3u);
        EXPECT_NE(directory.back(), '\\');
        EXPECT_EQ(directory[1], ':');
        EXPECT_TRUE(*Sys().GetAttributes(directory) & sys::attr::Directory) << directory;
    }
    EXPECT_NE(Sys().GetSystemDirectory(), Sys().GetWindowsDirectory());
}

TEST_P(PathCases, DriveRootsListNoDotEntries) {
    // Three characters take in the backslash, so the search covers the root and not the drive's
    // current directory.
    const std::string root = Machine().Scratch().substr(0, 3);
    for (const auto& found : Sys().FindFiles(root + "*", sys::attr::AnyFile)) {
        EXPECT_NE(found.name, ".");
        EXPECT_NE(found.name, "..");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, PathCases, ::testing::ValuesIn(WindowsMachines()), NameOfMachine());

}  // namespace
}  // namespace zuv::test

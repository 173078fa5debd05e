/*
 * Checks how the "tag~path" entries of an installation script become directories, and how a tag
 * inside a program's path is replaced or split off. ResolveDirectoryEntry settles one entry from
 * the fixed bases and a destination, and gives the tag, the directory and the rule that applied.
 * ResolveDirectories does this for a whole list, and needs the destination before it reaches a
 * "<SUB" entry, which FindInstallDir looks up. A resolved pair of tag and directory is then what
 * RewriteLaunchProgram works with.
 */
#include "wizard/directory_tags.h"

#include <gtest/gtest.h>

namespace zuv::wizard {
namespace {

// Windows, its system directory, the root and the destination, in that order. Program Files has no
// field of its own: the cases expect it below the root. The root alone ends in a backslash, which
// must not be doubled when a path is joined to it.
const TagBases bases{"C:\\WINDOWS", "C:\\WINDOWS\\SYSTEM32", "C:\\", "D:\\Apps\\Sample"};

struct RuleCase {
    const char* entry;
    const char* installDir;  // as the destination walk found it
    const char* tag;
    const char* directory;
    TagRule rule;
};

TEST(DirectoryTags, EachEntryResolvesByTheFirstRuleThatHolds) {
    const RuleCase cases[] = {
        {"<WINDOWS>~ignored", "", "<WINDOWS>", "C:\\WINDOWS", TagRule::Windows},
        {"<windows_system>~x", "", "<WINDOWS_SYSTEM>", "C:\\WINDOWS\\SYSTEM32", TagRule::WindowsSystem},
        {"<ProgramFiles>~x", "", "<PROGRAMFILES>", "C:\\Program Files", TagRule::ProgramFiles},
        {"<INSTALLDIR>~E:\\elsewhere", "", "<INSTALLDIR>", "D:\\Apps\\Sample", TagRule::InstallDir},
        {"<SUB1>~data", "D:\\Apps\\Sample", "<SUB1>", "D:\\Apps\\Sample\\data", TagRule::Sub},
        {"<sub1>~data", "", "<SUB1>", "\\data", TagRule::Sub},
        {"<SUB2><WINDOWS>~fonts", "D:\\I", "<SUB2><WINDOWS>", "C:\\WINDOWS\\fonts", TagRule::SubOfBase},
        {"<SUB3><PROGRAMFILES>~Common", "D:\\I", "<SUB3><PROGRAMFILES>", "C:\\Program Files\\Common",
         TagRule::SubOfBase},
        {"<SUB4><WINDOWS_SYSTEM>~drv", "D:\\I", "<SUB4><WINDOWS_SYSTEM>", "C:\\WINDOWS\\SYSTEM32\\drv",
         TagRule::SubOfBase},
        {"<SUB5><INSTALLDIR>~help", "D:\\I", "<SUB5><INSTALLDIR>", "D:\\I\\help", TagRule::SubOfBase},
        // <WINDOWS> is tested before <PROGRAMFILES> whatever their order in the tag.
        {"<SUB6><PROGRAMFILES><WINDOWS>~x", "D:\\I", "<SUB6><PROGRAMFILES><WINDOWS>", "C:\\WINDOWS\\x",
         TagRule::SubOfBase},
        {"<SUB7><ELSEWHERE>~Q:\\raw", "D:\\I", "<SUB7><ELSEWHERE>", "Q:\\raw", TagRule::SubWithoutBase},
        {"<ALTDIR>~Games\\Demo", "D:\\I", "<ALTDIR>", "C:\\Games\\Demo", TagRule::Alt},
        // "<SUB" is tested before "<ALT".
        {"<ALT<SUB>~x", "D:\\I", "<ALT<SUB>", "D:\\I\\x", TagRule::Sub},
        {"<DATA>~Data", "D:\\I", "<DATA>", "C:\\Data", TagRule::Other},
        // No "~": the path is the whole entry, as the field splitter leaves it.
        {"<DATA>", "D:\\I", "<DATA>", "C:\\<DATA>", TagRule::Other},
        {"~loose", "D:\\I", "", "C:\\loose", TagRule::Other},
    };
    for (const RuleCase& c : cases) {
        // An <INSTALLDIR> entry takes its directory from the bases, while "<SUB" entries hang
        // below the third argument: "<SUB5><INSTALLDIR>~help" gives D:\I\help although the bases
        // say D:\Apps\Sample.
        const ResolvedDir resolved = ResolveDirectoryEntry(c.entry, bases, c.installDir);
        EXPECT_EQ(resolved.tag, c.tag) << c.entry;
        EXPECT_EQ(resolved.directory, c.directory) << c.entry;
        EXPECT_EQ(resolved.rule, c.rule) << c.entry;
    }
}

TEST(DirectoryTags, SubEntriesBeforeTheInstallDirEntryResolveBelowTheDestination) {
    // The first entry depends on the third, so the destination must be known before anything is
    // resolved. Taken strictly in order, <SUB1> would have no base and give "\bin".
    const auto resolved = ResolveDirectories({"<SUB1>~bin", "<WINDOWS>~", "<installdir>~"}, bases);
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolved[0].directory, "D:\\Apps\\Sample\\bin");
    EXPECT_EQ(resolved[2].directory, "D:\\Apps\\Sample");
}

TEST(DirectoryTags, WithoutAnInstallDirEntrySubEntriesHaveNoBase) {
    // The destination passed in counts only when the list has an <INSTALLDIR> entry, so D:\X does
    // not come back.
    EXPECT_EQ(FindInstallDir({"<WINDOWS>~", "<SUB1>~bin"}, "D:\\X"), "");
    EXPECT_EQ(ResolveDirectories({"<SUB1>~bin"}, bases)[0].directory, "\\bin");
}

TEST(DirectoryTags, TwoEntriesWithTheSameTagGiveTwoPairs) {
    // Tags match in any case, yet the two pairs are neither merged nor reordered; an item tagged
    // <DATA> belongs to both directories.
    const auto resolved = ResolveDirectories({"<INSTALLDIR>~", "<DATA>~One", "<data>~Two"}, bases);
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolved[1].tag, "<DATA>");
    EXPECT_EQ(resolved[2].tag, "<DATA>");
    EXPECT_EQ(resolved[1].directory, "C:\\One");
    EXPECT_EQ(resolved[2].directory, "C:\\Two");
}

TEST(DirectoryTags, LaunchProgramLosesAsManyLeadingCharactersAsTheTagIsLong) {
    const struct {
        const char* launch;
        ResolvedDir dir;
        const char* expected;
    } cases[] = {
        {"<INSTALLDIR>app\\run.exe", {"<INSTALLDIR>", "D:\\I"}, "D:\\I\\app\\run.exe"},
        {"<installdir>run.exe", {"<INSTALLDIR>", "D:\\I"}, "D:\\I\\run.exe"},
        // The tag in the middle still removes characters from the front.
        {"run<SUB>\\x.exe", {"<SUB>", "D:\\S"}, "D:\\S\\UB>\\x.exe"},
        {"C:\\plain\\run.exe", {"<INSTALLDIR>", "D:\\I"}, "C:\\plain\\run.exe"},
        {"C:\\plain\\run.exe", {"", "D:\\I"}, "C:\\plain\\run.exe"},
        // A tag holding a NUL byte (a damaged script) is not found in an
        // empty launch program.
        {"", {std::string("<\0A>", 4), "D:\\I"}, ""},
    };
    for (const auto& c : cases) {
        std::string launch = c.launch;
        // Works in place. With the five characters of "<SUB>", "run<SUB>\x.exe" loses "run<S", and
        // "UB>\x.exe" is joined to D:\S.
        RewriteLaunchProgram(launch, c.dir);
        EXPECT_EQ(launch, c.expected) << c.launch;
    }
}

TEST(DirectoryTags, TaggedPathsAreCutAtTheFirstAngleBracket) {
    EXPECT_EQ(SplitTaggedPath("<installdir>bin\\app.exe").tag, "<INSTALLDIR>");
    EXPECT_EQ(SplitTaggedPath("<installdir>bin\\app.exe").path, "bin\\app.exe");
    // Only the first tag is taken; the second stays at the head of the path.
    EXPECT_EQ(SplitTaggedPath("<SUB1><WINDOWS>x").tag, "<SUB1>");
    EXPECT_EQ(SplitTaggedPath("<SUB1><WINDOWS>x").path, "<WINDOWS>x");
    EXPECT_EQ(SplitTaggedPath("app.exe").tag, "");
    EXPECT_EQ(SplitTaggedPath("app.exe").path, "app.exe");
    EXPECT_EQ(AfterTag("<INSTALLDIR>app\\run.exe"), "app\\run.exe");
}

}  // namespace
}  // namespace zuv::wizard

// Enumeration: names, wildcards, attribute masks, "." and "..".
#include "support/machine_fixture.h"

namespace zuv::test {
namespace {

namespace attr = sys::attr;
using Names = std::vector<std::string>;

// Checks what a directory search returns for a pattern and an attribute mask. SetUp gives each
// test the same three files and one subdirectory, so the expected lists are complete and an extra
// entry fails as surely as a missing one. Lists are mostly compared after Sorted(), since only the
// place of the dot entries is fixed. The mask cases reuse these entries but run on
// WindowsMachines() only.
class FindCases : public Conformance {
protected:
    void SetUp() override {
        // Comes first because the lines below already use the machine.
        Conformance::SetUp();
        Put("alpha.txt", "a");
        // A length of 22 sets this file apart from the one-byte files when sizes are checked.
        Put("Beta.TXT", std::string(22, 'b'));
        Put("readme", "r");
        ASSERT_TRUE(Sys().CreateDirectory(Path("sub")));
    }
};

TEST_P(FindCases, ListsDotEntriesFirstInADirectory) {
    const Names all = ListNames(Path("*.*"), attr::AnyFile);
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0], ".");
    EXPECT_EQ(all[1], "..");
    EXPECT_EQ(Sorted(all), Sorted({".", "..", "alpha.txt", "Beta.TXT", "readme", "sub"}));
    // "*.*" also matches names without a dot, such as readme, so both patterns give the same list.
    EXPECT_EQ(Sorted(ListNames(Path("*"), attr::AnyFile)), Sorted(all));
}

TEST_P(FindCases, MatchesWildcardsWithoutRegardToCase) {
    struct Case {
        const char* pattern;
        Names expected;
    };
    const Case cases[] = {
        {"*.txt", {"alpha.txt", "Beta.TXT"}},
        {"*.TXT", {"alpha.txt", "Beta.TXT"}},
        {"?ETA.txt", {"Beta.TXT"}},
        {"a*", {"alpha.txt"}},
        {"readme.*", {"readme"}},
        {"README", {"readme"}},
        {"*.doc", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sorted(ListNames(Path(c.pattern), attr::AnyFile)), Sorted(c.expected)) << c.pattern;
    }
}

TEST_P(FindCases, ReportsSizesAndAttributes) {
    for (const auto& found : Sys().FindFiles(Path("*"), attr::AnyFile)) {
        if (found.name == "Beta.TXT") {
            EXPECT_EQ(found.size, 22u);
        }
        if (found.name == "sub" || found.name == "." || found.name == "..") {
            EXPECT_TRUE(found.attributes & attr::Directory) << found.name;
        } else {
            EXPECT_FALSE(found.attributes & attr::Directory) << found.name;
        }
    }
}

TEST_P(FindCases, FindsNothingInAMissingDirectory) {
    // A missing directory gives an empty list, just like a pattern that matches nothing.
    EXPECT_TRUE(Sys().FindFiles(Path("nowhere\\*.*"), attr::AnyFile).empty());
    EXPECT_TRUE(Sys().FindFiles(Path("*.none"), attr::AnyFile).empty());
}

INSTANTIATE_TEST_SUITE_P(Backends, FindCases, ::testing::ValuesIn(FileMachines()), NameOfMachine());

// Inherits the entries but not the tests of FindCases, which belong to that suite's name.
class FindMaskCases : public FindCases {};

TEST_P(FindMaskCases, LeavesOutWhatTheMaskDoesNotAdmit) {
    Put("secret.txt", "s");
    ASSERT_TRUE(Sys().SetAttributes(Path("secret.txt"), attr::Hidden));
    EXPECT_EQ(Sorted(ListNames(Path("*.*"), 0)), Sorted({"alpha.txt", "Beta.TXT", "readme"}));
    // The mask adds to the ordinary files and does not select: asking for directories still lists
    // the files, while the hidden one stays out.
    EXPECT_EQ(Sorted(ListNames(Path("*.*"), attr::Directory)),
              Sorted({".", "..", "alpha.txt", "Beta.TXT", "readme", "sub"}));
    EXPECT_EQ(Sorted(ListNames(Path("*.*"), attr::Hidden)), Sorted({"alpha.txt", "Beta.TXT", "readme", "secret.txt"}));
    // Read-only and archive files are never left out.
    ASSERT_TRUE(Sys().SetAttributes(Path("readme"), attr::ReadOnly | attr::Archive));
    EXPECT_EQ(Sorted(ListNames(Path("r*"), 0)), Names{"readme"});
    Sys().SetAttributes(Path("readme"), attr::Normal);
}

INSTANTIATE_TEST_SUITE_P(Backends, FindMaskCases, ::testing::ValuesIn(WindowsMachines()), NameOfMachine());

}  // namespace
}  // namespace zuv::test

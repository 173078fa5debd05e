// The INI text engine on its own: exact text after changes, and the buffer
// rules of delivered values and key lists.
#include "sys/ini_text.h"

#include <gtest/gtest.h>

namespace zuv::sys {
namespace {

// Checks edits, lookups and erasure on INI text held in memory, then the two functions that cut
// results to a caller's buffer size.
TEST(IniText, ChangesOnlyTheLinesItMustAndWritesCrLf) {
    IniText text("; top\n[A]\nx = 1\n\n[B]\ny=2");
    EXPECT_TRUE(text.Set("a", "X", "10"));
    // A new key goes below the section's last key, before the blank line; a new section goes to
    // the end of the text.
    EXPECT_TRUE(text.Set("A", "new", "n"));
    EXPECT_TRUE(text.Set("C", "k", ""));
    // Without its leading blanks the value equals the stored 2, so Set reports no change.
    EXPECT_FALSE(text.Set("b", "Y", "  2"));
    EXPECT_EQ(text.Text(), "; top\r\n[A]\r\nx=10\r\nnew=n\r\n\r\n[B]\r\ny=2\r\n[C]\r\nk=\r\n");
}

TEST(IniText, ReadsNamesAndValuesWithTheirBlanksRemoved) {
    const IniText text("[ Main ]\r\n\tKey\t=\t value \x1A\r\nNoValue\r\n=orphan\r\n;c=1\r\n[Main]\r\nKey=second\r\n");
    // The first [Main] wins over the second, and the closing \x1A goes with the blanks.
    EXPECT_EQ(text.Find("main", "key"), "value");
    EXPECT_EQ(text.Find("Main", "NoValue"), std::nullopt);
    EXPECT_EQ(text.Find("", "Key"), std::nullopt);
    EXPECT_EQ(text.KeyNames("MAIN"), std::vector<std::string>{"Key"});
}

TEST(IniText, ErasesTheWholeSectionUpToTheNext) {
    IniText text("[A]\r\na=1\r\n[B]\r\nb=1\r\n; note\r\n\r\n[C]\r\nc=1\r\n");
    // The comment and the blank line before [C] go too.
    EXPECT_TRUE(text.EraseSection("b"));
    EXPECT_FALSE(text.EraseSection("b"));
    EXPECT_EQ(text.Text(), "[A]\r\na=1\r\n[C]\r\nc=1\r\n");
}

TEST(IniText, DeliversValuesAsABufferOfTheGivenSizeHoldsThem) {
    struct Case {
        const char* value;
        std::size_t size;
        const char* delivered;
    };
    // Size counts the ending zero, so 4 leaves three characters. A matching pair of quotes is
    // removed before the cut: otherwise "abcdef" in quotes would give a quote and ab.
    const Case cases[] = {
        {"plain", 1024, "plain"},   {"\"quoted\"", 1024, "quoted"}, {"'single'", 1024, "single"},
        {"\"mixed'", 1024, "\"mixed'"}, {"\"", 1024, "\""},            {"abcdef", 4, "abc"},
        {"\"abcdef\"", 4, "abc"},   {"abc", 1, ""},                 {"abc", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueAsDelivered(c.value, c.size), c.delivered) << c.value << " " << c.size;
}

TEST(IniText, DeliversTheKeyNamesThatFitAndCutsTheFirstThatDoesNot) {
    const std::vector<std::string> names = {"abc", "defgh", "ij"};
    // Each whole name takes its length + 1; the list's own zero one more.
    EXPECT_EQ(KeyNamesAsDelivered(names, 100), names);
    // 4 + 6 + 3 for the names and 1 for the list make exactly 14.
    EXPECT_EQ(KeyNamesAsDelivered(names, 14), names);
    EXPECT_EQ(KeyNamesAsDelivered(names, 13), (std::vector<std::string>{"abc", "defgh", "i"}));
    EXPECT_EQ(KeyNamesAsDelivered(names, 12), (std::vector<std::string>{"abc", "defgh"}));
    // Of 9, one is the list's zero and 4 go to abc; the other 4 hold def and its zero.
    EXPECT_EQ(KeyNamesAsDelivered(names, 9), (std::vector<std::string>{"abc", "def"}));
    EXPECT_EQ(KeyNamesAsDelivered(names, 2), std::vector<std::string>{});
}

}  // namespace
}  // namespace zuv::sys

/*
 * Pins down the packed DOS date format and the rules that file searches apply to names and
 * attributes. The date tests pack calendar fields, then check the bits, the way back or the
 * validity. The filter tests compare patterns and masks with fixed answers.
 */
#include "sys/dos_time.h"

#include <gtest/gtest.h>

#include "sys/find_filter.h"

namespace zuv::sys {
namespace {

TEST(DosTime, PacksAndUnpacksItsFields) {
    // 2003-04-05 06:07:08: date (23 << 9 | 4 << 5 | 5), time (6 << 11 | 7 << 5 | 4).
    const std::uint32_t packed = PackDosDateTime({2003, 4, 5, 6, 7, 8});
    // Years count from 1980, so 2003 is stored as 23, and seconds are halved, so 8 is stored as 4.
    // With the date in the upper half, later times give larger numbers.
    EXPECT_EQ(packed, (((23u << 9) | (4u << 5) | 5u) << 16) | ((6u << 11) | (7u << 5) | 4u));
    const LocalTime back = UnpackDosDateTime(packed);
    EXPECT_EQ(back.year, 2003);
    EXPECT_EQ(back.month, 4);
    EXPECT_EQ(back.day, 5);
    EXPECT_EQ(back.hour, 6);
    EXPECT_EQ(back.minute, 7);
    EXPECT_EQ(back.second, 8);
    // Odd seconds round down; years outside the DOS range are clamped.
    EXPECT_EQ(UnpackDosDateTime(PackDosDateTime({2003, 4, 5, 6, 7, 9})).second, 8);
    // Seven year bits hold 0 to 127, hence the limits 1980 and 2107.
    EXPECT_EQ(UnpackDosDateTime(PackDosDateTime({1970, 1, 1, 0, 0, 0})).year, 1980);
    EXPECT_EQ(UnpackDosDateTime(PackDosDateTime({2200, 1, 1, 0, 0, 0})).year, 2107);
}

TEST(DosTime, KnowsRealDatesFromImpossibleOnes) {
    // 2000 divides by 400 and is a leap year; 2001 is not, so the same day fails next.
    EXPECT_TRUE(IsValidDosDateTime(PackDosDateTime({2000, 2, 29, 23, 59, 58})));
    EXPECT_FALSE(IsValidDosDateTime(PackDosDateTime({2001, 2, 29, 0, 0, 0})));
    EXPECT_FALSE(IsValidDosDateTime(PackDosDateTime({2001, 0, 1, 0, 0, 0})));
    EXPECT_FALSE(IsValidDosDateTime(PackDosDateTime({2001, 1, 0, 0, 0, 0})));
    // The five-bit hour field has room for 24, so the range needs a check of its own.
    EXPECT_FALSE(IsValidDosDateTime(PackDosDateTime({2001, 1, 1, 24, 0, 0})));
    // All bits zero would mean month 0 and day 0, which do not exist.
    EXPECT_FALSE(IsValidDosDateTime(0));
}

TEST(FindFilter, MatchesWildcardsAsWindowsListsNames) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // "*.*" and "file.*" also accept a name without a dot, and case is ignored. A "?" needs a
    // character: "ab?" rejects "ab".
    const Case cases[] = {
        {"file.txt", "*.*", true},   {"file", "*.*", true},       {"file", "file.*", true},
        {"file.txt", "*.TXT", true}, {"file.txt", "f?le.txt", true}, {"fle.txt", "f?le.txt", false},
        {"a.b.c", "*.c", true},      {"abc", "a*c*", true},       {"abc", "a*d", false},
        {".", "*", true},            {"x", "", false},             {"ab", "ab?", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchesWildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

TEST(FindFilter, LeavesOutOnlyTheExcludableBitsMissingFromTheMask) {
    EXPECT_TRUE(PassesAttributeMask(attr::ReadOnly | attr::Archive, 0));
    EXPECT_FALSE(PassesAttributeMask(attr::Hidden, 0));
    // One missing bit is enough: the mask allows Directory, but Hidden still keeps the entry out.
    EXPECT_FALSE(PassesAttributeMask(attr::Directory | attr::Hidden, attr::Directory));
    EXPECT_TRUE(PassesAttributeMask(attr::Directory | attr::Hidden | attr::System, attr::AnyFile));
}

}  // namespace
}  // namespace zuv::sys

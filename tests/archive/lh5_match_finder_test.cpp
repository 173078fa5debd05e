/*
 * Checks the match search that feeds the encoder, first by properties over whole inputs, then by
 * one position worked out by hand. Both tests call Find for rising positions from 0, with a length
 * limit from LimitAt and a result buffer sized by MaxFound. Here offset is the plain distance
 * back, so 10 means ten bytes earlier.
 */
#include "archive/lh5_match_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "archive/archive_fixture.h"

namespace zuv::archive {
namespace {

int LimitAt(const std::vector<std::uint8_t>& data, std::size_t position) {
    // Capping at the bytes left keeps a match from running past the end. The position must not
    // exceed the data size, or the unsigned difference wraps.
    return static_cast<int>(std::min<std::size_t>(data.size() - position, LH5MatchFinder::MaxLength));
}

struct FinderCase {
    std::string name;
    std::vector<std::uint8_t> data;
};

// Every match is real, lies within the dictionary's reach and after the
// start of the data, and each one found at a position is longer and farther
// than the one before.
TEST(LH5MatchFinder, FindsOnlyRealMatchesWithinTheData) {
    std::vector<std::uint8_t> periodic(20000);
    for (std::size_t i = 0; i < periodic.size(); ++i) periodic[i] = static_cast<std::uint8_t>("abcdefgh"[i % 8]);
    // The copied bytes lie 9000 behind their repeat, farther than the 8192-byte dictionary, so
    // that source must not be reported although its bytes agree.
    std::vector<std::uint8_t> farRepeat = test::Patterned(9000, 3);
    farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.begin() + 3000);
    const std::vector<FinderCase> cases = {
        {"spaces from the start", test::Bytes("          a          b          ")},
        {"runs and noise", test::Patterned(30000, 5)},
        {"a period of eight", periodic},
        {"a repeat beyond the dictionary", farRepeat},
    };
    for (const FinderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int maxChain = 16;
        LH5MatchFinder finder(c.data, maxChain, 256);
        std::vector<LH5Match> found(static_cast<std::size_t>(LH5MatchFinder::MaxFound(maxChain)));
        std::size_t matches = 0;
        for (std::size_t position = 0; position < c.data.size(); ++position) {
            const int count = finder.Find(position, LimitAt(c.data, position), found.data());
            for (int m = 0; m < count; ++m) {
                const LH5Match match = found[static_cast<std::size_t>(m)];
                ASSERT_LE(match.offset, position);
                ASSERT_LE(match.offset, LH5MatchFinder::MaxOffset);
                ASSERT_GE(match.length, LH5MatchFinder::MinLength);
                ASSERT_LE(position + match.length, c.data.size());
                // The bounds are asserted first, so this reads only inside the data. The two
                // ranges may overlap: with a period of eight, a long match at distance 8 runs into
                // its own bytes.
                ASSERT_EQ(std::memcmp(&c.data[position], &c.data[position - match.offset], match.length), 0);
                if (m > 0) {
                    ASSERT_GT(match.length, found[static_cast<std::size_t>(m - 1)].length);
                    ASSERT_GT(match.offset, found[static_cast<std::size_t>(m - 1)].offset);
                }
            }
            matches += static_cast<std::size_t>(count);
        }
        // Without this, a finder that returned nothing would pass, as the inner loop would never
        // run.
        EXPECT_GT(matches, 0u);
    }
}

TEST(LH5MatchFinder, FindsTheNearestOccurrenceOfEachLength) {
    // "abcd" at 0, "abcdef" at 10, "abc" at 20: at 30, "abcdefg" matches
    // three bytes 10 back, six bytes 20 back.
    const auto data = test::Bytes("abcd______abcdef____abcx______abcdefg");
    LH5MatchFinder finder(data, 16, 256);
    std::vector<LH5Match> found(static_cast<std::size_t>(LH5MatchFinder::MaxFound(16)));
    int count = 0;
    // Only the last call's count is kept, the one for position 30, where LimitAt gives 37 - 30 =
    // 7.
    for (std::size_t position = 0; position <= 30; ++position) count = finder.Find(position, LimitAt(data, position), found.data());
    // The "abcd" at 0 would give four bytes at distance 30, but six are already found nearer, so
    // it must not appear as a third match.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(found[0].length, 3);
    EXPECT_EQ(found[0].offset, 10);
    EXPECT_EQ(found[1].length, 6);
    EXPECT_EQ(found[1].offset, 20);
}

}  // namespace
}  // namespace zuv::archive

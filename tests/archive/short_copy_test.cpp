#include "archive/short_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace zuv::archive {
namespace {

// Every count from 0 to 16, with the source before, after and overlapping
// the target: the result is memmove's, and no byte outside the target
// changes.
TEST(CopyShort, ActsLikeMemmoveWithinTheTarget) {
    for (std::size_t count = 0; count <= 16; ++count) {
        for (int shift = -20; shift <= 20; ++shift) {
            SCOPED_TRACE(::testing::Message() << count << " bytes, source " << shift << " from the target");
            std::vector<std::uint8_t> expected(64);
            for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::uint8_t>(i * 7 + 1);
            std::vector<std::uint8_t> actual = expected;
            const std::size_t target = 24;
            const auto source = static_cast<std::size_t>(static_cast<int>(target) + shift);
            std::memmove(expected.data() + target, expected.data() + source, count);
            CopyShort(actual.data() + target, actual.data() + source, count);
            EXPECT_EQ(actual, expected);
        }
    }
}

}  // namespace
}  // namespace zuv::archive

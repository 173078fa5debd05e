/*
 * Compares ByteSum with a plain 32-bit running total, over patterned and all-0xFF data; the
 * largest 0xFF sum, 70000 * 255 = 17850000, needs more than 16 bits.
 */
#include "archive/checksum.h"

#include <gtest/gtest.h>

#include <vector>

namespace zuv::archive {
namespace {

TEST(ByteSum, AddsEveryByteAsZeroTo255AndWraps) {
    EXPECT_EQ(ByteSum({}), 0u);
    for (const std::size_t size : {1u, 7u, 8u, 9u, 1023u, 1024u, 1025u, 5000u, 70000u}) {
        SCOPED_TRACE(size);
        std::vector<std::uint8_t> bytes(size);
        std::uint32_t expected = 0;
        for (std::size_t i = 0; i < size; ++i) {
            // The shifted term keeps the pattern from repeating every 256 bytes.
            bytes[i] = static_cast<std::uint8_t>(i * 131 + (i >> 7));
            expected += bytes[i];
        }
        EXPECT_EQ(ByteSum(bytes), expected);
        const std::vector<std::uint8_t> full(size, 0xFF);
        EXPECT_EQ(ByteSum(full), static_cast<std::uint32_t>(size * 255));
    }
}

}  // namespace
}  // namespace zuv::archive

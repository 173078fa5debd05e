/*
 * Checks the LH5 encoder by decoding its output again and by bounding its size. Inputs builds
 * named byte sequences that reach different paths, from a single byte to data that needs several
 * blocks, and the round trip compares both content and byte sum. The size test then covers what a
 * round trip cannot see, an encoder that is correct but compresses badly.
 */
#include "archive/lh5_encoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "archive/archive_fixture.h"
#include "archive/checksum.h"
#include "support/expand.h"
#include "support/sample_bytes.h"

namespace zuv::archive {
namespace {

// Byte k about twice as often as byte k + 1: codes of every length up to
// the limit of 16 bits.
std::vector<std::uint8_t> Skewed(std::size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        const std::uint32_t r = random() | 1u;
        b = static_cast<std::uint8_t>(std::countr_zero(r) * 11 + (random() % 3));
    }
    return bytes;
}

struct Input {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

std::vector<Input> Inputs() {
    std::vector<std::uint8_t> allValues(256);
    for (int i = 0; i < 256; ++i) allValues[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::vector<std::uint8_t> text;
    const auto notes = test::LH5Fixture("notes.txt");
    for (int i = 0; i < 40; ++i) text.insert(text.end(), notes.begin(), notes.end());
    // The decoder's window starts out filled with spaces, so spaces at the very start test the
    // border between real data and that initial content.
    auto leadingSpaces = test::Bytes("        spaces first, then words;        spaces again");
    // In {0, 1} both literals get length 1, so the code-length table has a sole symbol. The 70000
    // random bytes exceed 65535, the most symbols a 16-bit block count can hold.
    return {
        {"one byte", test::Bytes("a")},
        {"two bytes", test::Bytes("ab")},
        {"the two lowest byte values (one code-length symbol)", {0, 1}},
        {"one repeat", test::Bytes("abcabc")},
        {"every byte value", allValues},
        {"leading spaces", leadingSpaces},
        {"zeros", std::vector<std::uint8_t>(100000, 0)},
        {"a run of one byte after others", test::Bytes("xyz" + std::string(70000, 'q'))},
        {"random, more literals than a block holds", test::RandomBytes(70000, 1)},
        {"patterned, several segments", test::Patterned(300000)},
        {"text, repeated past the dictionary", text},
        {"skewed bytes", Skewed(200000)},
    };
}

TEST(LH5Encoder, RoundTripsThroughTheDecoder) {
    for (const Input& input : Inputs()) {
        SCOPED_TRACE(input.name);
        const auto coded = EncodeLH5(input.bytes);
        const auto decoded = test::Expand(coLZH5, coded, static_cast<std::int32_t>(input.bytes.size()));
        EXPECT_EQ(decoded.bytes, input.bytes);
        EXPECT_EQ(decoded.checksum, ByteSum(input.bytes));
    }
}

TEST(LH5Encoder, EmptyInputGivesNoBytes) { EXPECT_TRUE(EncodeLH5({}).empty()); }

TEST(LH5Encoder, CompressesRedundancyAndBarelyExpandsNoise) {
    // Matches of at most 256 bytes need about 391 symbols here, so 800 bits leave roughly two for
    // each, headers included.
    EXPECT_LT(EncodeLH5(std::vector<std::uint8_t>(100000, 0)).size(), 100u);
    const auto noise = test::RandomBytes(100000, 2);
    EXPECT_LT(EncodeLH5(noise).size(), noise.size() + noise.size() / 200);
    const auto text = test::LH5Fixture("notes.txt");
    EXPECT_LT(EncodeLH5(text).size(), text.size() / 2);
}

}  // namespace
}  // namespace zuv::archive

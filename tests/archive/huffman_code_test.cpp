/*
 * Checks how symbol frequencies become length-limited prefix codes and how code lengths become
 * canonical code words. Lengths are judged by their properties, completeness through KraftSum and
 * the longest length against the limit, and by exact values where a case lists them. CodedBits
 * adds a comparison of cost. The larger inputs are computed from fixed starting values, so each
 * run tests the same data.
 */
#include "archive/huffman_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace zuv::archive {
namespace {

// Kraft's sum in units of 2^-limit: a complete code sums to 2^limit.
std::uint64_t KraftSum(const std::vector<std::uint8_t>& lengths, int limit) {
    std::uint64_t sum = 0;
    for (const std::uint8_t length : lengths) {
        // Length 0 marks a symbol without a code, which takes no share. A length must not exceed
        // limit, or the shift count turns negative. For {3, 3, 3, 3, 1} and limit 3 the terms are
        // 1 + 1 + 1 + 1 + 4 = 8 = 2^3.
        if (length != 0) sum += std::uint64_t{1} << (limit - length);
    }
    return sum;
}

std::uint64_t CodedBits(const std::vector<std::uint32_t>& frequencies, const std::vector<std::uint8_t>& lengths) {
    std::uint64_t bits = 0;
    for (std::size_t s = 0; s < frequencies.size(); ++s) bits += std::uint64_t{frequencies[s]} * lengths[s];
    return bits;
}

struct LengthCase {
    std::string name;
    std::vector<std::uint32_t> frequencies;
    int limit;
    std::vector<std::uint8_t> expected;  // empty: only the properties are checked
};

TEST(LimitedCodeLengths, GivesCompleteCodesWithinTheLimit) {
    std::vector<std::uint32_t> fibonacci = {1, 1};
    while (fibonacci.size() < 30) fibonacci.push_back(fibonacci[fibonacci.size() - 1] + fibonacci[fibonacci.size() - 2]);
    const std::vector<LengthCase> cases = {
        {"two symbols", {5, 9}, 16, {1, 1}},
        {"unused symbols get no code", {0, 3, 0, 3, 0}, 16, {0, 1, 0, 1, 0}},
        {"a plain Huffman code", {1, 1, 2, 4, 8}, 16, {4, 4, 3, 2, 1}},
        {"the limit changes the code", {1, 1, 2, 4, 8}, 3, {3, 3, 3, 3, 1}},
        {"equal weights", std::vector<std::uint32_t>(8, 7), 16, std::vector<std::uint8_t>(8, 3)},
        {"fibonacci weights need more than 16 bits unlimited", fibonacci, 16, {}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lengths = LimitedCodeLengths(c.frequencies, c.limit);
        ASSERT_EQ(lengths.size(), c.frequencies.size());
        EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), c.limit);
        EXPECT_EQ(KraftSum(lengths, c.limit), std::uint64_t{1} << c.limit);
        if (!c.expected.empty()) {
            EXPECT_EQ(lengths, c.expected);
        }
    }
}

TEST(LimitedCodeLengths, LimitedFibonacciCodeCostsLittleMore) {
    std::vector<std::uint32_t> weights = {1, 1};
    while (weights.size() < 30) weights.push_back(weights[weights.size() - 1] + weights[weights.size() - 2]);
    const auto unlimited = LimitedCodeLengths(weights, 30);
    const auto limited = LimitedCodeLengths(weights, 16);
    // Each merged subtree of Fibonacci weights stays among the two lightest nodes, so the tree is
    // one chain and 30 symbols reach depth 29.
    EXPECT_EQ(*std::max_element(unlimited.begin(), unlimited.end()), 29);
    EXPECT_GT(CodedBits(weights, limited), CodedBits(weights, unlimited));
    EXPECT_LT(CodedBits(weights, limited), CodedBits(weights, unlimited) * 101 / 100);
}

TEST(LimitedCodeLengths, CompleteAndWithinTheLimitForSkewedAlphabets) {
    std::uint32_t state = 1;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::uint32_t> frequencies(510);
        for (auto& f : frequencies) {
            state = state * 1103515245u + 12345u;
            // Mostly rare or unused symbols, a few very common ones.
            const std::uint32_t r = state >> 8;
            // The right shift can also end at 0: r = 25 gives (1 << 2) >> 3, one more unused
            // symbol.
            f = r % 3 == 0 ? 0 : (1u << (r % 23)) >> (r % 11);
        }
        const auto lengths = LimitedCodeLengths(frequencies, 16);
        EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), 16);
        EXPECT_EQ(KraftSum(lengths, 16), std::uint64_t{1} << 16);
        for (std::size_t s = 0; s < frequencies.size(); ++s) EXPECT_EQ(lengths[s] == 0, frequencies[s] == 0);
    }
}

TEST(LimitedCodeLengths, OneOrNoSymbol) {
    // A sole symbol still gets one bit, which leaves half the code space unused, so the
    // completeness check cannot apply here.
    EXPECT_EQ(LimitedCodeLengths(std::vector<std::uint32_t>{0, 4, 0}, 16), (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_EQ(LimitedCodeLengths(std::vector<std::uint32_t>{0, 0}, 16), (std::vector<std::uint8_t>{0, 0}));
}

TEST(CanonicalCodes, ShorterCodesFirstThenBySymbol) {
    const std::vector<std::uint8_t> lengths = {3, 3, 0, 2, 3, 3, 2};
    // The two-bit codes go to symbols 3 and 6 as 00 and 01. The next code, 10, is extended to 100
    // for symbols 0, 1, 4 and 5. Symbol 2 has no code and holds 0.
    EXPECT_EQ(CanonicalCodes(lengths), (std::vector<std::uint16_t>{0b100, 0b101, 0, 0b00, 0b110, 0b111, 0b01}));
}

}  // namespace
}  // namespace zuv::archive

// The LZH codec against liblhasa's -lh1- decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "archive/lzh_encoder.h"
#include "support/expand.h"
#include "support/lhasa_decoder.h"
#include "support/sample_bytes.h"

namespace zuv::archive {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(LZHOracle, LhasaDecodesWhatOurEncoderWrites) {
    Bytes cycle(70000);
    for (std::size_t i = 0; i < cycle.size(); ++i) cycle[i] = static_cast<std::uint8_t>(i * 7);
    const std::string spaced = std::string(59, ' ') + "x" + std::string(5000, ' ') + "y";
    struct Case {
        const char* name;
        Bytes input;
    };
    const Case cases[] = {
        {"one byte", {0x00}},
        {"spaces from the initial window", Bytes(spaced.begin(), spaced.end())},
        {"one repeated byte", Bytes(100000, 0x20)},
        {"every byte value", cycle},
        {"random, several rebuilds", test::RandomBytes(300000, 11)},
        {"text, several rebuilds", test::PseudoText(1000000, 12)},
    };
    for (const auto& c : cases) {
        const Bytes coded = EncodeLZH(c.input);
        EXPECT_TRUE(test::DecodeWithLhasa("-lh1-", coded, c.input.size()) == c.input) << c.name;
    }
}

// Every bit sequence decodes, so arbitrary bytes are a stream both decoders
// must read alike, rebuilds and matches into the initial window included.
// liblhasa stops where its input ends; ours reads zero bits from there, so
// liblhasa gets the zeros spelled out.
TEST(LZHOracle, BothDecodersAgreeOnArbitraryCodedBytes) {
    struct Case {
        std::size_t codedSize;
        std::int32_t count;
    };
    const Case cases[] = {{0, 100}, {1, 50}, {100, 1000}, {5000, 40000}, {200000, 1000000}};
    std::uint32_t seed = 100;
    for (const auto& c : cases) {
        const Bytes coded = test::RandomBytes(c.codedSize, ++seed);
        Bytes ours = test::Expand(coLZH, coded, c.count).bytes;
        ASSERT_GE(ours.size(), static_cast<std::size_t>(c.count));
        ours.resize(static_cast<std::size_t>(c.count));

        Bytes padded = coded;
        padded.resize(coded.size() + 3 * static_cast<std::size_t>(c.count), 0);
        const Bytes theirs = test::DecodeWithLhasa("-lh1-", padded, static_cast<std::size_t>(c.count));
        EXPECT_TRUE(ours == theirs) << c.codedSize << " coded bytes, " << c.count << " expanded";
    }
}

}  // namespace
}  // namespace zuv::archive

/*
 * Pins the run-length code from both sides: fixed byte tables for the decoder and the encoder,
 * then round trips that join them. 0x94 followed by 0 stands for a literal 0x94, and 0x94 followed
 * by n adds n - 1 copies of the previous byte. Both sides must agree on that previous byte: it is
 * 0 at the start and 0x94 after a run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "archive/checksum.h"
#include "archive/expansion_stream.h"
#include "archive/rle_decoder.h"
#include "archive/rle_encoder.h"
#include "support/expand.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using test::Join;
using test::Patterned;

// The expected size is 0 throughout, so the output length must follow from the coded bytes alone.
test::Expanded Decode(const std::vector<std::uint8_t>& coded) { return test::Expand(coRLE, coded, 0); }

std::vector<std::uint8_t> Repeat(std::uint8_t b, std::size_t count) { return std::vector<std::uint8_t>(count, b); }

TEST(DecodeRLE, ItemsAndTheirPreviousByte) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> coded;
        std::vector<std::uint8_t> expanded;
    };
    // In 41 94 03 94 03 the first run adds two 0x41 and leaves 0x94 as the previous byte, so the
    // second adds two 0x94.
    const Case cases[] = {
        {"run of five", {0x41, 0x94, 0x05}, Repeat(0x41, 5)},
        {"escaped escapes", {0x94, 0x00, 0x94, 0x00}, {0x94, 0x94}},
        {"run of one adds nothing", {0x41, 0x94, 0x01}, {0x41}},
        {"a run repeats the escape the run before left", {0x41, 0x94, 0x03, 0x94, 0x03},
         {0x41, 0x41, 0x41, 0x94, 0x94}},
        {"empty member", {}, {}},
        {"run at the start repeats zeros", {0x94, 0x04}, Repeat(0x00, 3)},
        {"ends on the escape: count reads as 0", {0x41, 0x94}, {0x41, 0x94}},
        {"literals", {0x00, 0xFF, 0x93, 0x95}, {0x00, 0xFF, 0x93, 0x95}},
        {"run of 255", {0x07, 0x94, 0xFF}, Repeat(0x07, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = Decode(c.coded);
        EXPECT_EQ(decoded.bytes, c.expanded);
        EXPECT_EQ(decoded.checksum, ByteSum(c.expanded));
    }
}

TEST(EncodeRLE, CodesRunsEscapesAndTheDecodersPreviousByte) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        std::vector<std::uint8_t> coded;
    };
    // Three equal bytes stay literal although 41 94 03 would decode alike, so the table pins the
    // encoder's choice. For 300 bytes, 41 94 FF covers 255 and 41 94 2D the other 45.
    const Case cases[] = {
        {"empty", {}, {}},
        {"short runs stay literal", {0x41, 0x41, 0x41, 0x42}, {0x41, 0x41, 0x41, 0x42}},
        {"run of five", Repeat(0x41, 5), {0x41, 0x94, 0x05}},
        {"escape bytes", {0x94, 0x94}, {0x94, 0x00, 0x94, 0x00}},
        {"run of escapes continues from the escape", Repeat(0x94, 6), {0x94, 0x00, 0x94, 0x06}},
        {"leading zeros need no literal", Repeat(0x00, 4), {0x94, 0x05}},
        // After the first run the decoder repeats 0x94, so the byte comes again.
        {"run longer than one item", Repeat(0x41, 300), {0x41, 0x94, 0xFF, 0x41, 0x94, 0x2D}},
        {"zeros after a run are literal again", Join({Repeat(0x41, 4), Repeat(0x00, 4)}),
         {0x41, 0x94, 0x04, 0x00, 0x94, 0x04}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(EncodeRLE(c.data), c.coded);
    }
}

TEST(EncodeRLE, RoundTripsThroughTheDecoder) {
    // In the last input the 255 and 1 escapes join into a run of 256, one more than a literal and
    // its longest run can cover.
    const std::vector<std::uint8_t> inputs[] = {
        Patterned(100000, 1),
        Patterned(8193, 2),
        Repeat(0x94, 1000),
        Repeat(0x00, 70000),
        Join({Repeat(0x94, 3), Repeat(0x00, 300), Repeat(0x94, 255), Repeat(0x94, 1), Repeat(0x41, 256)}),
    };
    for (const auto& data : inputs) {
        SCOPED_TRACE(data.size());
        const auto decoded = Decode(EncodeRLE(data));
        EXPECT_EQ(decoded.bytes, data);
        EXPECT_EQ(decoded.checksum, ByteSum(data));
    }
}

}  // namespace
}  // namespace zuv::archive

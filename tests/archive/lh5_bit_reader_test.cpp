#include "archive/lh5_bit_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/archive_fixture.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using test::RecordingStream;

struct Member {
    sys::MemorySystem system;
    RecordingStream archive;
    RecordingStream target;
    ShowProgressEvent handler;
    ExpansionStream stream;

    Member(std::vector<std::uint8_t> coded, ShowProgressEvent progress = {})
        : archive(coded),
          handler(std::move(progress)),
          stream(system, archive, target, static_cast<std::int32_t>(coded.size()), 0, false, handler) {}
};

struct Read {
    int bits;
    unsigned expected;
};

struct ReaderCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::vector<Read> reads;
};

TEST(LH5BitReader, ReadsBitsMostSignificantFirstAndZerosPastTheEnd) {
    const std::vector<ReaderCase> cases = {
        {"nibbles, bytes and wider fields",
         {0xA5, 0x3C, 0xFF, 0x01},
         {{4, 0xA}, {4, 0x5}, {8, 0x3C}, {12, 0xFF0}, {4, 0x1}, {8, 0}}},
        {"fields across byte borders",
         {0b10110011, 0b10001111, 0b01010101},
         {{3, 0b101}, {7, 0b1001110}, {9, 0b001111010}, {5, 0b10101}, {16, 0}}},
        {"a read of no bits takes nothing", {0xC0}, {{0, 0}, {2, 0b11}, {0, 0}, {6, 0}}},
        {"sixteen at a time, on and past the end",
         {0x12, 0x34, 0x56, 0x78, 0x9A},
         {{16, 0x1234}, {16, 0x5678}, {16, 0x9A00}, {16, 0}}},
        {"an empty member is all zeros", {}, {{16, 0}, {1, 0}, {15, 0}}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Member member(c.bytes);
        LH5BitReader reader(member.stream);
        reader.FillBits(16);
        for (const Read& read : c.reads) EXPECT_EQ(reader.GetBits(read.bits), read.expected) << read.bits << " bits";
    }
}

TEST(LH5BitReader, BitBufferHoldsTheNextSixteenBits) {
    Member member({0xDE, 0xAD, 0xBE, 0xEF});
    LH5BitReader reader(member.stream);
    EXPECT_EQ(reader.BitBuffer(), 0);
    reader.FillBits(16);
    EXPECT_EQ(reader.BitBuffer(), 0xDEAD);
    EXPECT_EQ(reader.PeekBits(12), 0xDEAu);
    reader.FillBits(4);
    EXPECT_EQ(reader.BitBuffer(), 0xEADB);
    reader.FillBits(12);
    EXPECT_EQ(reader.BitBuffer(), 0xBEEF);
}

// Reading ahead stays within the chunk in the buffer: the next chunk is read
// (and the progress handler called) only when its first byte must enter
// BitBuffer.
TEST(LH5BitReader, FetchesTheNextChunkOnlyWhenItsBitsAreNeeded) {
    std::vector<std::uint8_t> coded(8200);
    for (std::size_t i = 0; i < coded.size(); ++i) coded[i] = static_cast<std::uint8_t>(i * 13);
    int calls = 0;
    Member member(coded, [&](std::int32_t&) { ++calls; });
    LH5BitReader reader(member.stream);
    reader.FillBits(16);
    EXPECT_EQ(calls, 1);
    // Byte 8192 enters BitBuffer once 8191 bytes have been consumed.
    for (int i = 0; i < 8190; ++i) ASSERT_EQ(reader.GetBits(8), coded[static_cast<std::size_t>(i)]);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(member.archive.reads.size(), 1u);
    EXPECT_EQ(reader.GetBits(8), coded[8190]);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(member.archive.reads.size(), 2u);
    for (std::size_t i = 8191; i < coded.size(); ++i) EXPECT_EQ(reader.GetBits(8), coded[i]);
}

// A handler that stops the member raises EndOfInput: from the first byte of
// that chunk on, the bits are zeros although the chunk stays buffered.
TEST(LH5BitReader, BitsAreZerosFromTheChunkWhoseHandlerStopped) {
    std::vector<std::uint8_t> coded(9000, 0xFF);
    Member member(coded, [](std::int32_t& percentage) {
        if (percentage == 100) percentage = -1;
    });
    LH5BitReader reader(member.stream);
    reader.FillBits(16);
    for (int i = 0; i < 8190; ++i) ASSERT_EQ(reader.GetBits(8), 0xFFu);
    // Byte 8190 is delivered; byte 8192, fetched to refill BitBuffer, is not.
    EXPECT_EQ(reader.GetBits(8), 0xFFu);
    EXPECT_EQ(reader.GetBits(16), 0xFF00u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(reader.GetBits(16), 0u);
    EXPECT_EQ(member.archive.reads.size(), 2u);
}

}  // namespace
}  // namespace zuv::archive

/*
 * Drives an ExpansionStream from both ends: coded bytes are pulled out of an archive in chunks of
 * up to 8192, and expanded bytes are pushed through a buffer of the same size into a target.
 * Member supplies the recording streams, the memory system and the progress handler, so a test can
 * open a stream, run it and then inspect reads, writes, yields and reported percentages. On the
 * input side EndOfInput has a meaning only after a ReadCodedByte call; on the output side the last
 * partial or full buffer reaches the target only through Finish.
 */
#include "archive/expansion_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "archive/archive_fixture.h"
#include "archive/checksum.h"
#include "archive/rle_decoder.h"
#include "sys/exception.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using test::Bytes;
using test::RecordingStream;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The i / 256 term makes equal offsets in different 256-byte blocks differ, so a chunk delivered
// twice or out of order shows up: index 0 holds 0, while index 8192 holds 32.
std::vector<std::uint8_t> Counting(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    return bytes;
}

// The stream from Open works on this object's own archive, target and system, so a Member has to
// outlive it.
struct Member {
    sys::MemorySystem system;
    RecordingStream archive;
    RecordingStream target;
    std::vector<std::int32_t> progress;
    // The lambda captures this, so a copied or moved Member would still record into the original's
    // progress.
    ShowProgressEvent handler = [this](std::int32_t& percentage) { progress.push_back(percentage); };

    explicit Member(std::vector<std::uint8_t> coded) : archive(std::move(coded)) {}

    // Passes on the handler as it is at this call; a test that wants its own must assign it before
    // opening.
    ExpansionStream Open(std::int32_t compressedSize, std::int32_t key = 0, bool descramble = false) {
        return ExpansionStream(system, archive, target, compressedSize, key, descramble, handler);
    }
};

// Reads every coded byte the stream delivers until EndOfInput.
std::vector<std::uint8_t> ReadAll(ExpansionStream& stream) {
    std::vector<std::uint8_t> read;
    for (;;) {
        // The flag is raised by the read that finds nothing left, so it is tested after the read,
        // and the byte that came with it is dropped.
        const std::uint8_t b = stream.ReadCodedByte();
        if (stream.EndOfInput()) return read;
        read.push_back(b);
    }
}

TEST(Percentage, SmallTotalsScaleAndLargeTotalsDivide) {
    struct Case {
        std::int32_t done, total, expected;
    };
    // Fractions are cut, not rounded: 16384 of 20000 is 81.92 and gives 81. The last pair is the
    // largest 32-bit value, where done * 100 would not fit in 32 bits.
    const Case cases[] = {
        {8192, 20000, 40},   {16384, 20000, 81},  {20000, 20000, 100},     {8192, 8193, 99},
        {8192, 150000, 5},   {16384, 150000, 10}, {24576, 150000, 16},     {32768, 150000, 21},
        {150000, 150000, 100}, {100000, 100000, 100}, {99999, 100001, 99}, {2147483647, 2147483647, 100},
    };
    for (const auto& c : cases) EXPECT_EQ(Percentage(c.done, c.total), c.expected) << c.done << "/" << c.total;
}

TEST(ExpansionStream, ReadsInChunksOfAtMost8192AndReportsEachChunk) {
    struct Case {
        std::int32_t size;
        std::vector<std::int32_t> firstFigures;
        std::size_t chunks;
    };
    // firstFigures may be just the start of the reports: 150000 bytes take 18 full chunks and a
    // partial one, 19 in all, of which four figures are listed.
    const Case cases[] = {
        {0, {}, 0},
        {1, {100}, 1},
        {8192, {100}, 1},
        {8193, {99, 100}, 2},
        {20000, {40, 81, 100}, 3},
        {150000, {5, 10, 16, 21}, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        auto coded = Counting(static_cast<std::size_t>(c.size));
        // Bytes of the next member follow; the stream must not touch them.
        auto archiveBytes = coded;
        archiveBytes.resize(archiveBytes.size() + 100, 0xEE);
        Member member(archiveBytes);
        auto stream = member.Open(c.size);
        EXPECT_EQ(ReadAll(stream), coded);
        // Stopping exactly at the member's size shows that the 0xEE bytes behind it were not
        // consumed.
        EXPECT_EQ(member.archive.Position(), c.size);
        ASSERT_EQ(member.progress.size(), c.chunks);
        for (std::size_t i = 0; i < c.firstFigures.size(); ++i) EXPECT_EQ(member.progress[i], c.firstFigures[i]);
        if (c.chunks > 0) {
            EXPECT_EQ(member.progress.back(), 100);
        }
        std::vector<std::size_t> expectedReads;
        // For 20000 this gives 8192, 8192 and 3616; the read that meets the end must not add a
        // further request to the archive.
        for (std::int32_t left = c.size; left > 0; left -= 8192) expectedReads.push_back(std::min(left, 8192));
        EXPECT_EQ(member.archive.reads, expectedReads);
        EXPECT_EQ(member.system.YieldCount(), static_cast<int>(c.chunks));
    }
}

TEST(ExpansionStream, EmptyMemberRaisesEndOfInputAtOnceWithoutProgress) {
    Member member(Bytes("next member"));
    auto stream = member.Open(0);
    // Opening an empty member does not raise the flag; the first read does, without asking the
    // archive for anything.
    EXPECT_FALSE(stream.EndOfInput());
    EXPECT_EQ(stream.ReadCodedByte(), 0);
    EXPECT_TRUE(stream.EndOfInput());
    EXPECT_THAT(member.progress, IsEmpty());
    EXPECT_THAT(member.archive.reads, IsEmpty());
}

TEST(ExpansionStream, ShortArchiveDeliversWhatThereIsThenZeros) {
    Member member(Bytes("abc"));
    auto stream = member.Open(100);
    EXPECT_EQ(ReadAll(stream), Bytes("abc"));
    // Reading on past the end is allowed: it gives 0 again and leaves the flag up.
    EXPECT_EQ(stream.ReadCodedByte(), 0);
    EXPECT_TRUE(stream.EndOfInput());
    EXPECT_THAT(member.progress, ElementsAre(3));  // 3 of 3 + 97 not yet read
}

TEST(ExpansionStream, DescramblesWithTheKeyBytesLowFirstRestartingPerMember) {
    struct Case {
        std::int32_t key;
        bool descramble;
        std::vector<std::uint8_t> mask;  // XOR of the first five bytes
    };
    // The lowest key byte comes first, and the fifth data byte uses it again. As 32 bits, -2 is
    // 0xFFFFFFFE, hence 0xFE and then three 0xFF. With descramble off, the key leaves the input
    // unchanged.
    const Case cases[] = {
        {0x04030201, true, {0x01, 0x02, 0x03, 0x04, 0x01}},
        {-2, true, {0xFE, 0xFF, 0xFF, 0xFF, 0xFE}},
        {0x04030201, false, {0, 0, 0, 0, 0}},
        {0, true, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto coded = Counting(8200);
        for (int memberIndex = 0; memberIndex < 2; ++memberIndex) {
            Member member(coded);
            auto stream = member.Open(8200, c.key, c.descramble);
            const auto read = ReadAll(stream);
            ASSERT_EQ(read.size(), coded.size());
            for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(read[i], coded[i] ^ c.mask[i]) << i;
            // The cycle runs on across the chunk boundary.
            for (std::size_t i = 8190; i < 8200; ++i) EXPECT_EQ(read[i], coded[i] ^ c.mask[i % 4]) << i;
        }
    }
}

// The stream is opened with descramble off, yet MixKeyByte still applies the key: 0xFF ^ 0x11 is
// 0xEE, and the fifth call starts over with 0x11.
TEST(ExpansionStream, MixKeyByteCyclesThroughTheFourKeyBytes) {
    Member member({});
    auto stream = member.Open(0, 0x44332211);
    std::vector<std::uint8_t> mixed;
    for (int i = 0; i < 6; ++i) mixed.push_back(stream.MixKeyByte(0xFF));
    EXPECT_THAT(mixed, ElementsAre(0xEE, 0xDD, 0xCC, 0xBB, 0xEE, 0xDD));
}

TEST(ExpansionStream, WritesFullBuffersAsTheyOverflowAndTheRestAtTheEnd) {
    struct Case {
        std::size_t size;
        std::vector<std::size_t> writes;
    };
    // A full buffer is held until one more byte arrives. So 8192 bytes are written only by Finish,
    // while byte 8193 forces out the first 8192 and leaves 1 for the end.
    const Case cases[] = {
        {0, {}}, {1, {1}}, {8191, {8191}}, {8192, {8192}}, {8193, {8192, 1}}, {16384, {8192, 8192}},
        {20000, {8192, 8192, 3616}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto output = Counting(c.size);
        Member member({});
        auto stream = member.Open(0);
        for (const auto b : output) stream.WriteExpandedByte(b);
        // Finish must run before the target is inspected, since it writes what is still buffered
        // as well as returning the sum of the expanded bytes.
        EXPECT_EQ(stream.Finish(), ByteSum(output));
        EXPECT_EQ(member.target.writes, c.writes);
        EXPECT_EQ(member.target.Bytes(), output);
        // A yield before each full buffer's write; none for the final one.
        EXPECT_EQ(member.system.YieldCount(), static_cast<int>(c.writes.empty() ? 0 : c.writes.size() - 1));
    }
}

TEST(ExpansionStream, AbortKeepsTheChunkBufferedWithEndOfInputRaised) {
    const auto coded = Counting(8192 + 10);
    Member member(coded);
    int calls = 0;
    // The handler gets the percentage by reference and asks for a stop by setting it to -1; here
    // only the first of the two chunks is refused.
    member.handler = [&](std::int32_t& percentage) {
        if (++calls == 1) percentage = -1;
    };
    auto stream = member.Open(8192 + 10);
    // The refused read yields 0 without using up a buffered byte, which is why the loop below
    // starts at coded[0].
    EXPECT_EQ(stream.ReadCodedByte(), 0);
    EXPECT_TRUE(stream.EndOfInput());
    // The buffered chunk still comes out, every byte with the flag raised.
    for (std::size_t i = 0; i < 8192; ++i) {
        ASSERT_EQ(stream.ReadCodedByte(), coded[i]) << i;
        ASSERT_TRUE(stream.EndOfInput()) << i;
    }
    // The next refill is not stopped and lowers it again.
    EXPECT_EQ(stream.ReadCodedByte(), coded[8192]);
    // The flag follows the latest refill, so a caller that reads on after an abort can no longer
    // tell from it that one happened.
    EXPECT_FALSE(stream.EndOfInput());
    EXPECT_EQ(calls, 2);
}

TEST(ExpansionStream, AbortOnTheFirstChunkOfAnRleMemberLeavesNoOutput) {
    Member member(Bytes("AB\x94\x05xyz"));
    const ShowProgressEvent stop = [](std::int32_t& percentage) { percentage = -1; };
    // ExpandStream takes the target before the archive, the reverse of the ExpansionStream
    // constructor. The first read already reports the end, so nothing is expanded and the sum
    // stays 0.
    EXPECT_EQ(ExpandStream(member.system, member.target, member.archive, 7, 8, coRLE, 0, false, stop), 0u);
    EXPECT_THAT(member.target.writes, IsEmpty());
}

// The 9000 bytes need two refills, both after the handler was replaced, and both still go to the
// one present at Open.
TEST(ExpansionStream, TheHandlerInForceWhenTheMemberStartsServesTheWholeMember) {
    Member member(Counting(9000));
    int first = 0;
    int second = 0;
    member.handler = [&](std::int32_t&) { ++first; };
    auto stream = member.Open(9000);
    member.handler = [&](std::int32_t&) { ++second; };
    ReadAll(stream);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
}

// The first 8192 bytes only fill the buffer; byte 8193 triggers the write that exceeds the limit,
// so the exception comes out of WriteExpandedByte, before any Finish. No input is read, so the
// null handler is never needed.
TEST(ExpansionStream, FailedTargetWritePropagates) {
    sys::MemorySystem system;
    RecordingStream archive(Counting(10000));
    RecordingStream target;
    target.acceptLimit = 100;
    ExpansionStream stream(system, archive, target, 10000, 0, false, nullptr);
    EXPECT_THROW(
        {
            for (int i = 0; i < 8193; ++i) stream.WriteExpandedByte(1);
        },
        sys::EWriteError);
}

}  // namespace
}  // namespace zuv::archive

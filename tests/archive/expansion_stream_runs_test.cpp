// The expansion stream's calls for decoders that move several bytes at once:
// each must be the same as the byte-at-a-time calls it stands for.
#include "archive/expansion_stream.h"

#include <gtest/gtest.h>

#include <string>

#include "archive/archive_fixture.h"
#include "archive/key_scrambling.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using test::RecordingStream;

struct Target {
    std::vector<std::size_t> writes;
    std::vector<std::uint8_t> bytes;
    std::uint32_t sum;
    int yields;
};

// Writes bytes in runs of the given sizes (the rest at the end in one run),
// or byte by byte when runs is empty.
Target Write(const std::vector<std::uint8_t>& bytes, const std::vector<std::size_t>& runs) {
    sys::MemorySystem system;
    RecordingStream archive;
    RecordingStream target;
    ExpansionStream stream(system, archive, target, 0, 0, false, ShowProgressEvent());
    std::size_t done = 0;
    if (runs.empty()) {
        for (const std::uint8_t b : bytes) stream.WriteExpandedByte(b);
        done = bytes.size();
    }
    for (std::size_t run : runs) {
        run = std::min(run, bytes.size() - done);
        stream.WriteExpandedBytes(bytes.data() + done, static_cast<std::int32_t>(run));
        done += run;
    }
    stream.WriteExpandedBytes(bytes.data() + done, static_cast<std::int32_t>(bytes.size() - done));
    const std::uint32_t sum = stream.Finish();
    return {target.writes, target.Bytes(), sum, system.YieldCount()};
}

TEST(ExpansionStreamRuns, WritingARunIsWritingItsBytesOneByOne) {
    const auto bytes = test::Patterned(30000);
    const std::vector<std::vector<std::size_t>> splits = {
        {},                          // the whole in one run
        {8192},                      // exactly a buffer, then the rest
        {8191, 1, 1},                // up to the border, across it
        {0, 5, 20000},               // an empty run, a run over two borders
        {8192, 8192, 8192, 8192},    // ending on a full buffer
        {3, 300, 3000, 7000, 9000},  // uneven runs
    };
    const Target byteByByte = Write(bytes, {});
    for (const auto& split : splits) {
        SCOPED_TRACE(::testing::PrintToString(split));
        const Target inRuns = Write(bytes, split.empty() ? std::vector<std::size_t>{0} : split);
        EXPECT_EQ(inRuns.writes, byteByByte.writes);
        EXPECT_EQ(inRuns.bytes, bytes);
        EXPECT_EQ(inRuns.sum, byteByByte.sum);
        EXPECT_EQ(inRuns.yields, byteByByte.yields);
    }
}

TEST(ExpansionStreamRuns, ARunThatFillsTheBufferWritesNothingYet) {
    const std::vector<std::uint8_t> bytes(8192, 7);
    sys::MemorySystem system;
    RecordingStream archive;
    RecordingStream target;
    ExpansionStream stream(system, archive, target, 0, 0, false, ShowProgressEvent());
    stream.WriteExpandedBytes(bytes.data(), 8192);
    EXPECT_TRUE(target.writes.empty());
    stream.WriteExpandedBytes(bytes.data(), 1);
    EXPECT_EQ(target.writes, std::vector<std::size_t>{8192});
    EXPECT_EQ(stream.Finish(), 8193u * 7u);
    EXPECT_EQ(target.writes, (std::vector<std::size_t>{8192, 1}));
}

TEST(ExpansionStreamRuns, TakingBufferedBytesIsReadingThem) {
    auto coded = test::Patterned(9000);
    const std::int32_t key = 0x1234ABCD;
    auto scrambled = coded;
    ScrambleWithKey(scrambled, key);
    sys::MemorySystem system;
    RecordingStream archive(scrambled);
    RecordingStream target;
    ExpansionStream stream(system, archive, target, static_cast<std::int32_t>(coded.size()), key, true,
                           ShowProgressEvent());
    EXPECT_EQ(stream.BufferedInputSize(), 0);
    EXPECT_EQ(stream.ReadCodedByte(), coded[0]);
    ASSERT_EQ(stream.BufferedInputSize(), 8191);
    // Looking does not take; the bytes are already descrambled.
    EXPECT_TRUE(std::equal(coded.begin() + 1, coded.begin() + 8192, stream.BufferedInput()));
    stream.SkipInput(100);
    EXPECT_EQ(stream.ReadCodedByte(), coded[101]);
    stream.SkipInput(stream.BufferedInputSize());
    EXPECT_EQ(archive.reads.size(), 1u);
    EXPECT_EQ(stream.ReadCodedByte(), coded[8192]);
    EXPECT_FALSE(stream.EndOfInput());
    EXPECT_EQ(archive.reads.size(), 2u);
}

}  // namespace
}  // namespace zuv::archive

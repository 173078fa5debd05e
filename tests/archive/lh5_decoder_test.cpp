/*
 * Runs the LH5 decoder over complete streams and compares the bytes written, the returned sum and
 * the reads asked of the archive. Expand is the common path: it wraps coded bytes in a recording
 * stream, calls ExpandStream and hands back all three results. Streams come from three sources:
 * LH5StreamBuilder, which sets single fields for edge cases and bad tables, the project's own
 * encoder, and stored fixtures. The sum is checked against ByteSum of the bytes expected.
 */
#include "archive/lh5_decoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "archive/archive_fixture.h"
#include "archive/checksum.h"
#include "archive/errors.h"
#include "archive/lh5_encoder.h"
#include "archive/lh5_stream_builder.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using test::LH5StreamBuilder;
using test::RecordingStream;
using ::testing::IsEmpty;

struct Expanded {
    std::vector<std::uint8_t> bytes;
    std::uint32_t sum;
    std::vector<std::size_t> reads;  // asked of the archive stream
};

Expanded Expand(const std::vector<std::uint8_t>& coded, std::int32_t count) {
    sys::MemorySystem system;
    RecordingStream archive(coded);
    RecordingStream target;
    // The coded size is taken from the vector, while count, the size to expand to, is passed
    // separately so that tests can make it disagree with the data.
    const std::uint32_t sum = ExpandStream(system, target, archive, static_cast<std::int32_t>(coded.size()), count,
                                           coLZH5, 0, false, ShowProgressEvent());
    return {target.Bytes(), sum, archive.reads};
}

std::vector<std::uint8_t> Repeated(std::size_t count, char byte) { return std::vector<std::uint8_t>(count, byte); }

TEST(LH5Decoder, MemberOfSizeZeroReadsNothing) {
    const Expanded expanded = Expand({0x12, 0x34, 0x56}, 0);
    EXPECT_THAT(expanded.reads, IsEmpty());
    EXPECT_THAT(expanded.bytes, IsEmpty());
    EXPECT_EQ(expanded.sum, 0u);
}

// A negative size (a damaged record) is not 0: the decoder loads its bit
// buffer, which reads the first chunk, and then decodes nothing.
TEST(LH5Decoder, MemberOfNegativeSizeReadsItsFirstChunkOnly) {
    // The 9000 bytes are more than one chunk of 8192, so a decoder that went on reading would
    // leave a second entry in reads.
    const Expanded expanded = Expand(std::vector<std::uint8_t>(9000, 0x55), -5);
    EXPECT_EQ(expanded.reads, std::vector<std::size_t>{8192});
    EXPECT_THAT(expanded.bytes, IsEmpty());
}

// The edge cases of the format, each in a stream made bit by bit.
struct EdgeCase {
    std::string name;
    std::function<void(LH5StreamBuilder&)> write;
    std::int32_t count;
    std::vector<std::uint8_t> expected;
};

std::vector<EdgeCase> EdgeCases() {
    std::vector<std::uint8_t> spacesThenX = Repeated(3, ' ');
    spacesThenX.push_back('x');
    return {
        {"a sole literal takes no bits per symbol",
         [](LH5StreamBuilder& s) { s.Block(5).SoleLiteral('A').SolePosition(0); }, 5, test::Bytes("AAAAA")},
        {"past the data, zero bits make a block of zero bytes",
         [](LH5StreamBuilder& s) { s.Block(2).SoleLiteral('A').SolePosition(0); }, 5, {'A', 'A', 0, 0, 0}},
        {"a sole position 0 copies from one byte behind",
         [](LH5StreamBuilder& s) {
             // Symbols from 256 on stand for match lengths from 3 up, so 259 is length 6. Offset 0
             // means one byte back: the match copies the 'x' just written and then its own output,
             // giving 1 + 6 = 7 bytes.
             s.Block(2).Literals({{'x', 1}, {259, 1}}).SolePosition(0);
             s.Literal('x').Match(6, 0);
         },
         7, test::Bytes("xxxxxxx")},
        {"a first match copies the initial spaces",
         [](LH5StreamBuilder& s) {
             // Position symbol 13 covers the offsets 4096 to 8191, those that need 13 bits. With
             // it as the sole symbol, only the 12 bits below the leading one are in the stream.
             s.Block(2).Literals({{'x', 1}, {256, 1}}).SolePosition(13);
             s.Match(3, 4096).Literal('x');
         },
         4, spacesThenX},
        {"a match from 8192 bytes back copies the bytes it overwrites",
         [](LH5StreamBuilder& s) {
             // Offset 8191 is 8192 bytes back, the full size of the window, so source and
             // destination are the same place. After one 'a' that place still holds the initial
             // spaces.
             s.Block(3).Literals({{'a', 1}, {257, 1}}).SolePosition(13);
             s.Literal('a').Match(4, 8191).Literal('a');
         },
         6, test::Bytes("a    a")},
        {"distance 0 and length 256 repeat the previous byte",
         [](LH5StreamBuilder& s) {
             // 509 is the last literal symbol and stands for the longest match, 509 - 256 + 3 =
             // 256 bytes.
             s.Block(2).Literals({{'q', 1}, {509, 1}}).SolePosition(0);
             s.Literal('q').Match(256, 0);
         },
         257, Repeated(257, 'q')},
        {"a match past the count is written in full",
         [](LH5StreamBuilder& s) { s.Block(1).SoleLiteral(263).SolePosition(0); }, 4, Repeated(10, ' ')},
        {"a new block header after the symbols of a block",
         [](LH5StreamBuilder& s) {
             s.Block(1).SoleLiteral('a').SolePosition(0);
             s.Block(1).SoleLiteral('b').SolePosition(0);
         },
         2, test::Bytes("ab")},
        {"literal and position codes longer than their tables walk the trees",
         [](LH5StreamBuilder& s) {
             // Lengths 1, 2, ..., 16 (and one more 16): the longest codes
             // need four bits past the literal table; position lengths 1 to
             // 12 (and one more 12), four bits past the position table.
             std::map<int, int> literals;
             // The shares 1/2 + 1/4 + ... + 1/2^16 leave exactly 1/2^16 open, which 'z' fills.
             // Without it the code would be incomplete and be rejected.
             for (int i = 0; i < 16; ++i) literals[256 + i] = i + 1;
             literals['z'] = 16;
             std::map<int, int> positions;
             for (int i = 0; i < 12; ++i) positions[i] = i + 1;
             positions[12] = 12;
             s.Block(3).Literals(literals).Positions(positions);
             // Length 18 is symbol 271, which like 'z' has a 16-bit code. Its offset 1 copies from
             // two back, so a space from before the start and the 'z' alternate up to byte 19.
             // Offset 2049 uses position symbol 12, with a 12-bit code, and adds five initial
             // spaces: 1 + 18 + 5 = 24.
             s.Literal('z').Match(18, 1).Match(5, 2049);
         },
         24, test::Bytes("z z z z z z z z z z     ")},
    };
}

TEST(LH5Decoder, EdgeCasesOfTheFormat) {
    for (const EdgeCase& edge : EdgeCases()) {
        SCOPED_TRACE(edge.name);
        LH5StreamBuilder stream;
        edge.write(stream);
        const Expanded expanded = Expand(stream.Bytes(), edge.count);
        EXPECT_EQ(expanded.bytes, edge.expected);
        // The sum covers what is written, including bytes past the count: the sole match with
        // count 4 is summed over all ten spaces.
        EXPECT_EQ(expanded.sum, ByteSum(edge.expected));
    }
}

// A count field larger than its table reads the extra lengths, which take
// no part in the table.
TEST(LH5Decoder, CountFieldsBeyondTheTablesReadLengthsThatTakeNoPart) {
    LH5StreamBuilder stream;
    stream.Block(3);
    // 22 code lengths: the usual 19, then three that only take bits.
    stream.Bits(5, 22).SmallLength(4).SmallLength(4).SmallLength(4).Bits(2, 0);
    for (int s = 3; s < 13; ++s) stream.SmallLength(4);
    // Thirteen lengths of 4 and six of 5 fill the code space: 26/32 + 6/32 = 1. Any of the three
    // extra lengths would oversubscribe the code if it counted, and the table would be rejected.
    for (int s = 13; s < 19; ++s) stream.SmallLength(5);
    stream.SmallLength(9).SmallLength(16).SmallLength(1);
    // 511 literal lengths: the spare entry after the 510 gets a length too.
    stream.LiteralLengths({{'x', 1}, {259, 1}, {510, 3}});
    // 15 position lengths, the last one beyond the 14 symbols.
    stream.Positions({{0, 1}, {1, 1}, {14, 5}});
    // Both one-bit position codes are used, one for each match, and the output is 1 + 6 + 6 = 13
    // bytes.
    stream.Literal('x').Match(6, 0).Match(6, 1);
    const Expanded expanded = Expand(stream.Bytes(), 13);
    EXPECT_EQ(expanded.bytes, Repeated(13, 'x'));
}

TEST(LH5Decoder, DataEndingEarlyStillYieldsTheCountFromZeroBits) {
    const auto original = test::Patterned(40000);
    const auto coded = EncodeLH5(original);
    const std::vector<std::uint8_t> cut(coded.begin(), coded.begin() + static_cast<std::ptrdiff_t>(coded.size() / 2));
    const Expanded expanded = Expand(cut, static_cast<std::int32_t>(original.size()));
    // This must stop the test on failure, because the comparison below reads 1000 bytes of the
    // output.
    ASSERT_GE(expanded.bytes.size(), original.size());
    // The last match starts with at least one byte still wanted and is at most 256 long, so it can
    // run over by at most 255.
    EXPECT_LE(expanded.bytes.size(), original.size() + 255);
    EXPECT_TRUE(std::equal(original.begin(), original.begin() + 1000, expanded.bytes.begin()));
    EXPECT_NE(expanded.sum, ByteSum(original));
}

// Block headers that describe no usable code.
struct BadTable {
    std::string name;
    std::function<void(LH5StreamBuilder&)> write;
};

TEST(LH5Decoder, RejectsTablesThatDescribeNoUsableCode) {
    // With a sole code-length symbol 2, each length takes no code bits, only a 9-bit field n for a
    // run of n + 20 zeros. So 480 and 12 make runs of 500 and 32, past the 511 entries. For codes
    // the shares decide: one length of 1 fills only half the space, three of them fill one and a
    // half.
    const std::vector<BadTable> cases = {
        {"a code length above 16", [](LH5StreamBuilder& s) { s.Block(1).Bits(5, 1).SmallLength(17); }},
        {"a position code length above 16",
         [](LH5StreamBuilder& s) { s.Block(1).Literals({{'a', 1}, {'b', 1}}).Bits(4, 1).SmallLength(17); }},
        {"a zero run past the literal lengths",
         [](LH5StreamBuilder& s) { s.Block(1).SoleCodeLength(2).Bits(9, 510).Bits(9, 511); }},
        {"a literal count and zero run past the spare entry",
         [](LH5StreamBuilder& s) { s.Block(1).SoleCodeLength(2).Bits(9, 511).Bits(9, 480).Bits(9, 12); }},
        {"a sole code-length symbol out of range", [](LH5StreamBuilder& s) { s.Block(1).Bits(5, 0).Bits(5, 19); }},
        {"a sole literal out of range", [](LH5StreamBuilder& s) { s.Block(1).SoleCodeLength(0).Bits(9, 0).Bits(9, 510); }},
        {"a sole position out of range",
         [](LH5StreamBuilder& s) { s.Block(1).Literals({{'a', 1}, {'b', 1}}).Bits(4, 0).Bits(4, 14); }},
        {"an incomplete code", [](LH5StreamBuilder& s) { s.Block(1).Bits(5, 1).SmallLength(1); }},
        {"an oversubscribed code",
         [](LH5StreamBuilder& s) { s.Block(1).Bits(5, 3).SmallLength(1).SmallLength(1).SmallLength(1).Bits(2, 0); }},
        {"lengths that are all zero",
         [](LH5StreamBuilder& s) { s.Block(1).Bits(5, 3).SmallLength(0).SmallLength(0).SmallLength(0).Bits(2, 0); }},
        {"an incomplete literal code", [](LH5StreamBuilder& s) { s.Block(1).Literals({{'a', 1}}); }},
        {"an incomplete position code",
         [](LH5StreamBuilder& s) { s.Block(1).Literals({{'a', 1}, {'b', 1}}).Positions({{3, 2}, {5, 2}}); }},
    };
    for (const BadTable& bad : cases) {
        SCOPED_TRACE(bad.name);
        LH5StreamBuilder stream;
        bad.write(stream);
        // The handler takes only this type and lets the message be compared too; another exception
        // leaves the loop and fails the test.
        try {
            Expand(stream.Bytes(), 100);
            ADD_FAILURE() << "accepted";
        } catch (const ELZHBadDecodeTable& e) {
            EXPECT_STREQ(e.what(), "Bad decode table in archive!");
        }
    }
}

// 8192 bytes of noise twice: the second time is matches from exactly 8192
// bytes back.
std::vector<std::uint8_t> NoiseTwice() {
    std::vector<std::uint8_t> bytes;
    std::uint32_t state = 1;
    for (int i = 0; i < 8192; ++i) {
        state = state * 1103515245u + 12345u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods, which would give matches nearer than 8192.
        bytes.push_back(static_cast<std::uint8_t>(state >> 24));
    }
    bytes.insert(bytes.end(), bytes.begin(), bytes.end());
    return bytes;
}

TEST(LH5Decoder, DecodesStreamsOfAnotherEncoderBitForBit) {
    // Each coded fixture is paired with its expected content. A round trip through the project's
    // own encoder could not show a misreading of the format that both sides share.
    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> streams = {
        {"notes.txt.lh5", test::LH5Fixture("notes.txt")},
        {"records.bin.lh5", test::LH5Fixture("records.bin")},
        {"zeros.bin.lh5", test::LH5Fixture("zeros.bin")},
        {"twice8192.lh5", NoiseTwice()},
    };
    for (const auto& [name, original] : streams) {
        SCOPED_TRACE(name);
        const Expanded expanded = Expand(test::LH5Fixture(name), static_cast<std::int32_t>(original.size()));
        EXPECT_EQ(expanded.bytes, original);
        EXPECT_EQ(expanded.sum, ByteSum(original));
    }
}

}  // namespace
}  // namespace zuv::archive

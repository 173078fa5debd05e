#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_fixture.h"
#include "archive/lzh_bit_reader.h"
#include "archive/lzh_encoder.h"
#include "archive/lzh_tree.h"
#include "support/expand.h"
#include "support/sample_bytes.h"
#include "support/test_paths.h"
#include "sys/memory/memory_system.h"

namespace zuv::archive {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Sum(const Bytes& bytes) { return std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0}); }

// Packs a string of '0' and '1' (spaces ignored) into bytes, most
// significant bit first, the last byte padded with zeros.
Bytes PackBits(std::string_view text) {
    Bytes bytes;
    int used = 8;
    for (const char c : text) {
        if (c == ' ') continue;
        if (used == 8) {
            bytes.push_back(0);
            used = 0;
        }
        if (c == '1') bytes.back() |= static_cast<std::uint8_t>(0x80 >> used);
        ++used;
    }
    return bytes;
}

test::Expanded DecodeLZH(const Bytes& coded, std::int32_t count) { return test::Expand(coLZH, coded, count); }

// CRC-16 of LHA headers (polynomial 0xA001, reflected, start 0).
std::uint16_t Crc16(const Bytes& bytes) {
    std::uint16_t crc = 0;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>((crc >> 1) ^ ((crc & 1) ? 0xA001 : 0));
    }
    return crc;
}

// --- the bit reader ---------------------------------------------------------

struct BitReadCase {
    const char* name;
    Bytes input;
    std::vector<unsigned> reads;  // bit counts
    std::vector<unsigned> expected;
    bool endOfInputAfter;  // whether the reads asked for a byte past the input
};

TEST(LZHBitReader, ReadsMostSignificantFirstAndTopsUpOneByteAtEightBitsOrFewer) {
    const BitReadCase cases[] = {
        // 1011 0100 0101 1010
        {"bits across bytes", {0xB4, 0x5A}, {1, 1, 3, 8}, {1, 0, 0b110, 0b10001011}, false},
        {"past the end reads zeros", {0xB4, 0x5A}, {1, 1, 3, 8, 4}, {1, 0, 0b110, 0b10001011, 0b0100}, true},
        {"empty input", {}, {8, 1}, {0, 0}, true},
        // After one byte is used up the next read takes exactly one more.
        {"one byte per top-up", {0xFF, 0x00, 0xFF}, {8, 8}, {0xFF, 0x00}, false},
        // Seven bits left is 8 or fewer, so the second read asks for more.
        {"tops up before it runs dry", {0x80}, {1, 1}, {1, 0}, true},
    };
    for (const auto& c : cases) {
        sys::MemoryStream archive(c.input);
        sys::MemoryStream target;
        sys::MemorySystem system;
        const ShowProgressEvent noProgress;
        ExpansionStream stream(system, archive, target, static_cast<std::int32_t>(c.input.size()), 0, false,
                               noProgress);
        LZHBitReader bits(stream);
        std::vector<unsigned> values;
        for (const unsigned n : c.reads) values.push_back(n == 1 ? bits.LZHReadBit() : bits.LZHReadBits(n));
        EXPECT_EQ(values, c.expected) << c.name;
        EXPECT_EQ(stream.EndOfInput(), c.endOfInputAfter) << c.name;
    }
}

// --- hand-made streams --------------------------------------------------------

TEST(LZHDecoder, FirstSymbolsUseTheInitialTreeAndItAdapts) {
    // Under the initial tree 'A' is leaf 65: up through the nodes
    // 346 487 557 592 610 619 623 625 to the root 626 (node n's parent is
    // 314 + n / 2, odd nodes are second children), giving 111001101.
    // Counting it swaps leaf 65 with node 313, the last of frequency 1, so
    // the second 'A' has node 313's code 11000101.
    EXPECT_EQ(DecodeLZH(PackBits("111001101 11000101"), 2).bytes, test::Bytes("AA"));
}

TEST(LZHDecoder, MatchAtTheStartCopiesSpacesAndTheLastMatchIsWrittenInFull) {
    // Symbol 258 (length 5) is leaf 258 of the initial tree: 10001110;
    // position 5 is 000 000101. The window holds spaces before the data.
    const Bytes coded = PackBits("10001110 000 000101");
    for (const std::int32_t count : {5, 3, 1}) {
        const auto expanded = DecodeLZH(coded, count);
        EXPECT_EQ(expanded.bytes, test::Bytes("     ")) << count;
        EXPECT_EQ(expanded.checksum, 5u * ' ') << count;
    }
}

// Builds a stream symbol by symbol: the symbol codes come from a tree that
// adapts as the decoder's does, the position codes are spelled out.
class StreamBuilder {
public:
    StreamBuilder& Literal(char c) {
        Symbol(static_cast<std::uint8_t>(c));
        ++size_;
        return *this;
    }

    StreamBuilder& Match(unsigned length, std::string_view positionBits) {
        Symbol(253 + length);
        bits_ += positionBits;
        size_ += length;
        return *this;
    }

    // A literal space, then distance-1 matches (position 000 000000) and
    // literals for a remainder under 3.
    StreamBuilder& Spaces(unsigned count) {
        if (count == 0) return *this;
        Literal(' ');
        --count;
        while (count >= 3) {
            const unsigned length = count < 60 ? count : 60;
            Match(length, "000 000000");
            count -= length;
        }
        while (count-- > 0) Literal(' ');
        return *this;
    }

    Bytes Coded() const { return PackBits(bits_); }
    std::int32_t Size() const { return size_; }

private:
    void Symbol(unsigned symbol) {
        const LZHTree::Code code = tree_.LZHSymbolCode(symbol);
        for (unsigned i = code.length; i-- > 0;) bits_ += (code.bits >> i) & 1 ? '1' : '0';
        tree_.LZHUpdateTree(symbol);
    }

    LZHTree tree_;
    std::string bits_;
    std::int32_t size_ = 0;
};

TEST(LZHDecoder, PositionCodes) {
    // "x", then spaces up to position p + 1, then a match of 3 from p + 1
    // back, which must start at the "x".
    struct Case {
        unsigned u;
        unsigned position;
        const char* bits;  // L(u) code bits, then the six low bits
    };
    const Case cases[] = {
        {0, 5, "000 000101"},
        {1, 64 + 37, "0010 100101"},
        {4, 4 * 64 + 10, "01010 001010"},
        {63, 63 * 64 + 50, "11111111 110010"},
    };
    for (const auto& c : cases) {
        StreamBuilder builder;
        builder.Literal('x').Spaces(c.position).Match(3, c.bits);

        const std::string expected = "x" + std::string(c.position, ' ') + "x  ";
        ASSERT_EQ(builder.Size(), static_cast<std::int32_t>(expected.size())) << c.u;
        EXPECT_EQ(DecodeLZH(builder.Coded(), builder.Size()).bytes, test::Bytes(expected)) << "u = " << c.u;
    }
}

// --- a real stream -------------------------------------------------------------

// A level-0 LHA member: header size and checksum, "-lh1-", sizes, time,
// attribute, level, name, then the CRC-16 of the original bytes.
struct LhaMember {
    Bytes coded;
    std::int32_t originalSize;
    std::uint16_t crc;
};

LhaMember ReadLevel0Member(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const Bytes file{std::istreambuf_iterator<char>(in), {}};
    if (file.size() < 24) throw std::runtime_error("cannot read " + path);
    auto le32 = [&](std::size_t at) {
        return static_cast<std::int32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) |
                                         (static_cast<std::uint32_t>(file[at + 3]) << 24));
    };
    if (std::string(file.begin() + 2, file.begin() + 7) != "-lh1-") throw std::runtime_error("not -lh1-");
    const std::size_t headerEnd = 2u + file[0];
    const auto compressedSize = static_cast<std::size_t>(le32(7));
    return {Bytes(file.begin() + static_cast<std::ptrdiff_t>(headerEnd),
                  file.begin() + static_cast<std::ptrdiff_t>(headerEnd + compressedSize)),
            le32(11), static_cast<std::uint16_t>(file[headerEnd - 2] | (file[headerEnd - 1] << 8))};
}

TEST(LZHDecoder, DecodesAMemberMadeByAnOldLhaProgram) {
    const LhaMember member = ReadLevel0Member(test::SourcePath("tests/archive/fixtures/lh1/lharc113-gpl2-lh1.lzh"));
    ASSERT_EQ(member.coded.size(), 7518u);
    ASSERT_EQ(member.originalSize, 18092);
    const auto expanded = DecodeLZH(member.coded, member.originalSize);
    EXPECT_EQ(expanded.bytes.size(), 18092u);
    EXPECT_EQ(Crc16(expanded.bytes), member.crc);
    EXPECT_EQ(expanded.checksum, Sum(expanded.bytes));
    EXPECT_EQ(expanded.codedBytesRead, 7518);
}

TEST(LZHDecoder, InputThatEndsEarlyStillYieldsCountBytes) {
    const LhaMember member = ReadLevel0Member(test::SourcePath("tests/archive/fixtures/lh1/lharc113-gpl2-lh1.lzh"));
    const Bytes whole = DecodeLZH(member.coded, member.originalSize).bytes;
    for (const std::size_t kept : {std::size_t{0}, std::size_t{1}, std::size_t{1000}}) {
        const Bytes cut(member.coded.begin(), member.coded.begin() + static_cast<std::ptrdiff_t>(kept));
        const auto expanded = DecodeLZH(cut, member.originalSize);
        EXPECT_GE(expanded.bytes.size(), 18092u) << kept;
        EXPECT_LE(expanded.bytes.size(), 18092u + 59) << kept;
        EXPECT_EQ(expanded.checksum, Sum(expanded.bytes)) << kept;
        EXPECT_EQ(expanded.codedBytesRead, static_cast<std::int64_t>(kept));
        // Up to where the missing bits begin, the output is the real one.
        const std::size_t same = kept * 2;
        EXPECT_TRUE(std::equal(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(same),
                               expanded.bytes.begin()))
            << kept;
    }
}

TEST(LZHDecoder, KnownAnswerThroughSeveralRebuilds) {
    // 100000 arbitrary coded bytes (every bit sequence decodes) give 600000
    // bytes through five rebuilds of the tree, the last of them from the
    // zero bits past the end. liblhasa's -lh1- decoder, fed the same bits,
    // gives bytes with this CRC-16 and sum.
    Bytes expanded = DecodeLZH(test::RandomBytes(100000, 7), 600000).bytes;
    ASSERT_GE(expanded.size(), 600000u);
    expanded.resize(600000);
    EXPECT_EQ(Crc16(expanded), 0x0304);
    EXPECT_EQ(Sum(expanded), 76835289u);
}

// An archive stream that hands out one byte per read: the expansion stream
// then refills for every byte, so the decoder reads one byte at a time, and
// how far the stream was read is exactly how many bytes the decoder took.
class TrickleStream final : public sys::Stream {
public:
    explicit TrickleStream(Bytes bytes) : inner_(std::move(bytes)) {}
    std::size_t Read(void* buffer, std::size_t count) override { return inner_.Read(buffer, count > 0 ? 1 : 0); }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, sys::SeekOrigin origin) override { return inner_.Seek(offset, origin); }
    std::int64_t Size() override { return inner_.Size(); }

private:
    sys::MemoryStream inner_;
};

struct Trickled {
    Bytes bytes;
    std::int64_t codedBytesTaken;
};

Trickled DecodeTrickled(const Bytes& coded, std::int32_t count) {
    TrickleStream archive(coded);
    sys::MemoryStream target;
    sys::MemorySystem system;
    const ShowProgressEvent noProgress;
    ExpandStream(system, target, archive, static_cast<std::int32_t>(coded.size()), count, coLZH, 0, false, noProgress);
    return {target.Bytes(), archive.Position()};
}

TEST(LZHDecoder, ReadsTheNextChunkExactlyWhenOneOfItsBytesIsNeeded) {
    // The decoder reads ahead inside a chunk; whether it asks for the next
    // chunk must still follow the byte-at-a-time reader, since the archive
    // walk reads the next record where the member's decoding stopped.
    const std::int32_t chunk = ExpansionStream::BufferSize;
    const Bytes coded = test::RandomBytes(3 * static_cast<std::size_t>(chunk), 21);
    for (const std::int64_t boundary : {chunk, 2 * chunk}) {
        // The smallest count whose decoding needs the byte after boundary.
        std::int32_t low = 1;
        std::int32_t high = 1 << 20;
        while (low < high) {
            const std::int32_t middle = low + (high - low) / 2;
            if (DecodeTrickled(coded, middle).codedBytesTaken > boundary) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        for (std::int32_t count = low - 40; count <= low + 40; ++count) {
            const Trickled trickled = DecodeTrickled(coded, count);
            const auto expanded = DecodeLZH(coded, count);
            const std::int64_t chunksNeeded = (trickled.codedBytesTaken + chunk - 1) / chunk;
            EXPECT_EQ(expanded.codedBytesRead, chunksNeeded * chunk) << count;
            EXPECT_TRUE(expanded.bytes == trickled.bytes) << count;
        }
    }
}

TEST(LZHDecoder, EmptyMemberReadsNothing) {
    const auto expanded = DecodeLZH({0x12, 0x34}, 0);
    EXPECT_TRUE(expanded.bytes.empty());
    EXPECT_EQ(expanded.codedBytesRead, 0);
    EXPECT_EQ(expanded.checksum, 0u);
}

// --- round trips ---------------------------------------------------------------

TEST(LZH, RoundTrips) {
    Bytes cycle(70000);
    std::iota(cycle.begin(), cycle.end(), std::uint8_t{0});
    struct Case {
        const char* name;
        Bytes input;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {0x41}},
        {"short", test::Bytes("abcabcabcd")},
        {"leading spaces", test::Bytes(std::string(70, ' ') + "text after spaces" + std::string(130, ' '))},
        {"one repeated byte", Bytes(100000, 0xE5)},
        {"every byte value in turn", cycle},
        {"random, several rebuilds", test::RandomBytes(300000, 1)},
        {"text, several rebuilds", test::PseudoText(600000, 2)},
        {"text then random", [] {
             Bytes bytes = test::PseudoText(50000, 3);
             const Bytes noise = test::RandomBytes(50000, 4);
             bytes.insert(bytes.end(), noise.begin(), noise.end());
             return bytes;
         }()},
    };
    for (const auto& c : cases) {
        const Bytes coded = EncodeLZH(c.input);
        const auto expanded = DecodeLZH(coded, static_cast<std::int32_t>(c.input.size()));
        EXPECT_TRUE(expanded.bytes == c.input) << c.name;
        EXPECT_EQ(expanded.checksum, Sum(c.input)) << c.name;
        EXPECT_EQ(expanded.codedBytesRead, static_cast<std::int64_t>(coded.size())) << c.name;
    }
}

TEST(LZHEncoder, EmptyInputGivesNoBytes) { EXPECT_TRUE(EncodeLZH({}).empty()); }

TEST(LZHEncoder, SpacesAtTheStartComeFromTheInitialWindow) {
    // One match of 60 (8 bits under the initial tree) and a 9-bit position.
    EXPECT_EQ(EncodeLZH(test::Bytes(std::string(60, ' '))).size(), 3u);
}

TEST(LZHEncoder, CompressesRedundantInput) {
    const Bytes text = test::PseudoText(100000, 5);
    EXPECT_LT(EncodeLZH(text).size(), text.size() / 3);
    EXPECT_LT(EncodeLZH(Bytes(100000, 0)).size(), 2500u);
    const Bytes noise = test::RandomBytes(100000, 6);
    EXPECT_LT(EncodeLZH(noise).size(), noise.size() + noise.size() / 50);
}

}  // namespace
}  // namespace zuv::archive

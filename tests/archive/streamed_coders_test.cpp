// The member coders stream: they pull their input a piece at a time and hand
// out their coded bytes in pieces. Known answers pin their output on inputs
// that cross their block and buffer boundaries (the LH5 segment of 65535
// bytes and its 8 bytes of look-ahead, the LZH window of 4096 bytes, reads
// of 64 KiB, runs and escapes that straddle them): the size and a 64-bit
// FNV-1a digest of the coded bytes, taken from the coders when they still
// held the whole input in memory, so streaming changed nothing. However the
// source cuts its input into pieces, the coded bytes stay the same.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/archive_fixture.h"
#include "archive/coder_io.h"
#include "archive/member_encoder.h"
#include "support/sample_bytes.h"

namespace zuv::archive {
namespace {

using test::Join;

std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001B3u;
    return hash;
}

std::vector<std::uint8_t> Run(std::uint8_t value, std::size_t count) { return std::vector<std::uint8_t>(count, value); }

struct Answer {
    std::size_t size;
    std::uint64_t digest;
};

constexpr TCompressionMethod Coders[] = {coRLE, coLZH, coLZH5};

struct KnownAnswer {
    std::string name;
    std::vector<std::uint8_t> input;
    std::array<Answer, 3> coded;  // in the order of Coders
};

std::vector<KnownAnswer> KnownAnswers() {
    using test::Patterned;
    using test::PseudoText;
    using test::RandomBytes;
    return {
        {"one byte", test::Bytes("A"),
         {{{1, 0xAF63FC4C860222ECu}, {2, 0x0A4BFC07B6B47CBBu}, {7, 0xBDD101E1DC63D1AAu}}}},
        {"text, the LZH window and one byte", PseudoText(4097, 6),
         {{{4098, 0xCF77711BCB24083Du}, {912, 0x57CFA74407FC61BDu}, {946, 0x2CBF123CD8897AF1u}}}},
        {"text, one LH5 segment exactly", PseudoText(65535, 11),
         {{{65541, 0xACF917B2986563CBu}, {12353, 0x8FC89A09EC7DF1F5u}, {13337, 0x4A2797D989FA6F3Au}}}},
        {"text, a segment and one byte", PseudoText(65536, 12),
         {{{65540, 0xA13071AAC3C852DBu}, {12270, 0x3AA5CA0A4BD50167u}, {13246, 0x70BBF725D9134A25u}}}},
        {"text, a segment and 7 bytes (inside the look-ahead)", PseudoText(65542, 13),
         {{{65545, 0x597F1D2225C5AC7Cu}, {12251, 0xEDACA28CBC337CBDu}, {13271, 0xBF125FADD591F6EBu}}}},
        {"text, a segment and 8 bytes", PseudoText(65543, 13),
         {{{65546, 0xD8AAC4062EE3B5D9u}, {12252, 0x0FC72A23CB7116F3u}, {13274, 0xFEC02FEBFC98ED57u}}}},
        {"text, two segments and 4 bytes", PseudoText(131074, 14),
         {{{131088, 0x8A063D5B6EF08DD3u}, {24540, 0x0F0FF86CC4C3087Fu}, {26383, 0xC686EE0F2BE935C8u}}}},
        {"zeros, matches across segments", Run(0, 200003),
         {{{2354, 0xB530AF188E896B65u}, {4209, 0x4AD8183EBF6B16FBu}, {133, 0x6635FA3BC9690CA9u}}}},
        {"patterned, runs and escapes", Patterned(300001, 5),
         {{{13769, 0x53B480A813C4F457u}, {20107, 0x57AF7EEE94D9956Cu}, {13224, 0x0252F7F68A2D6A85u}}}},
        {"random, then text", Join({RandomBytes(70000, 1), PseudoText(100000, 2)}),
         {{{170276, 0x54F3AE71DC465358u}, {91147, 0xCFEA284F8E2E09E6u}, {91283, 0x388246ED949E4267u}}}},
        {"escapes and a run across 64 KiB reads",
         Join({PseudoText(65530, 4), Run(0x94, 20), Run('a', 70000), PseudoText(1000, 5)}),
         {{{67364, 0x59418F4BB98F6C40u}, {14538, 0x6B5A8916141E82DAu}, {13638, 0xD4E95DB548CB5246u}}}},
        {"text, a mebibyte and more", PseudoText((1u << 20) + 17, 3),
         {{{1048683, 0x0B19B4700DCE1BFDu}, {194135, 0x1A0F12D0520E4534u}, {210386, 0x3DBCCA29D13029DEu}}}},
    };
}

// Gives its input in pieces of at most pieceSize bytes, whatever is asked.
class PiecemealSource final : public ByteSource {
public:
    PiecemealSource(std::span<const std::uint8_t> bytes, std::size_t pieceSize)
        : inner_(bytes), pieceSize_(pieceSize) {}
    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
        return inner_.Read(buffer, std::min(count, pieceSize_));
    }

private:
    SpanSource inner_;
    std::size_t pieceSize_;
};

// Keeps the pieces it is given, to see that none is empty or too large.
class PieceSink final : public ByteSink {
public:
    void Put(std::span<const std::uint8_t> bytes) override {
        largest = std::max(largest, bytes.size());
        if (bytes.empty()) ++empty;
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    std::vector<std::uint8_t> all;
    std::size_t largest = 0;
    std::size_t empty = 0;
};

std::vector<std::uint8_t> Code(TCompressionMethod method, ByteSource& source, PieceSink& sink) {
    EncodeMember(method, source, sink);
    return sink.all;
}

TEST(StreamedCoders, GiveTheKnownBytesAcrossTheirBoundaries) {
    for (const auto& vector : KnownAnswers()) {
        for (std::size_t c = 0; c < std::size(Coders); ++c) {
            SCOPED_TRACE(vector.name + ", " + std::string(MethodIds[Coders[c]]));
            SpanSource source(vector.input);
            PieceSink sink;
            const auto coded = Code(Coders[c], source, sink);
            EXPECT_EQ(coded.size(), vector.coded[c].size);
            EXPECT_EQ(Fnv1a64(coded), vector.coded[c].digest);
            EXPECT_EQ(sink.empty, 0u);
            EXPECT_LE(sink.largest, std::size_t{64 * 1024});
        }
    }
}

TEST(StreamedCoders, GiveTheSameBytesHoweverTheInputIsCut) {
    const auto vectors = KnownAnswers();
    for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{4093}, std::size_t{65537}}) {
        for (const auto& vector : vectors) {
            for (std::size_t c = 0; c < std::size(Coders); ++c) {
                SCOPED_TRACE(vector.name + ", " + std::string(MethodIds[Coders[c]]) + ", pieces of " +
                             std::to_string(pieceSize));
                PiecemealSource source(vector.input, pieceSize);
                PieceSink sink;
                const auto coded = Code(Coders[c], source, sink);
                EXPECT_EQ(coded.size(), vector.coded[c].size);
                EXPECT_EQ(Fnv1a64(coded), vector.coded[c].digest);
            }
        }
    }
}

}  // namespace
}  // namespace zuv::archive

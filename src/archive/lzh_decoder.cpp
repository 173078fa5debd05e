#include "archive/lzh_decoder.h"

#include <cstring>
#include <memory>

#include "archive/lzh_bit_reader.h"
#include "archive/lzh_tree.h"

namespace zuv::archive {

namespace {

constexpr std::size_t WindowSize = 4096;  // the farthest a match reaches back
constexpr unsigned MaxMatch = 60;
constexpr std::size_t RunSize = 8192;  // output collected between two hand-overs to the stream
constexpr std::size_t CopySlack = 8;   // a match copied in 8-byte steps may write this far past its end

// The window as a straight history: WindowSize bytes of what came before,
// then the run being produced. Once a run is full it goes to the stream and
// its last WindowSize bytes move to the front. The window's first state (the
// decoder starts writing at 4036 of a 4096-byte ring whose other places hold
// spaces) is WindowSize spaces before the first byte.
struct LZHState {
    LZHTree tree;
    std::uint8_t history[WindowSize + RunSize + MaxMatch + CopySlack];
};

// Walks from the root to a leaf, one bit per level, then counts the symbol.
unsigned LZHDecodeSymbol(LZHTree& tree, LZHBitReader& bits) {
    unsigned c = tree.Child[LZHTree::Root];
    while (c < LZHTree::Nodes) c = tree.Child[c + bits.LZHReadBit()];
    const unsigned symbol = c - LZHTree::Nodes;
    tree.LZHUpdateTree(symbol);
    return symbol;
}

// The upper six bits of a position come from a fixed prefix code read
// through one table lookup of the next eight bits; six plain bits follow.
unsigned LZHDecodePosition(LZHBitReader& bits) {
    const unsigned b = bits.LZHReadByte();
    const unsigned upper = PositionUpper[b];
    const unsigned length = PositionLength[b];
    const unsigned rest = bits.LZHReadBits(length - 2);
    return upper * 64 + (((b << (length - 2)) | rest) & 0x3F);
}

// Copies length bytes from distance bytes back, where a source that
// overlaps the destination repeats the bytes just copied.
std::uint8_t* CopyMatch(std::uint8_t* out, std::size_t distance, unsigned length) {
    const std::uint8_t* source = out - distance;
    if (distance >= CopySlack) {
        for (unsigned k = 0; k < length; k += CopySlack) std::memcpy(out + k, source + k, CopySlack);
    } else if (distance == 1) {
        std::memset(out, *source, length);
    } else {
        for (unsigned k = 0; k < length; ++k) out[k] = source[k];
    }
    return out + length;
}

}  // namespace

void DecodeLZH(ExpansionStream& stream, std::int32_t count) {
    if (count <= 0) return;
    auto state = std::make_unique<LZHState>();
    LZHTree& tree = state->tree;
    std::uint8_t* const history = state->history;
    std::uint8_t* const runStart = history + WindowSize;
    std::uint8_t* const runEnd = runStart + RunSize;
    std::memset(history, ' ', WindowSize);
    LZHBitReader bits(stream);

    std::uint8_t* out = runStart;
    std::int32_t produced = 0;
    while (produced < count) {
        const unsigned c = LZHDecodeSymbol(tree, bits);
        if (c < 256) {
            *out++ = static_cast<std::uint8_t>(c);
            ++produced;
        } else {
            // A match is written in full, even past count.
            const std::size_t distance = LZHDecodePosition(bits) + 1;
            const unsigned length = c - 253;
            out = CopyMatch(out, distance, length);
            produced += static_cast<std::int32_t>(length);
        }
        if (out >= runEnd) {
            stream.WriteExpandedBytes(runStart, static_cast<std::int32_t>(out - runStart));
            std::memmove(history, out - WindowSize, WindowSize);
            out = runStart;
        }
    }
    stream.WriteExpandedBytes(runStart, static_cast<std::int32_t>(out - runStart));
}

}  // namespace zuv::archive

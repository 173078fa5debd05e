// The adaptive Huffman tree and the fixed position code shared by the LZH
// decoder and encoder, so that both sides adapt in exactly the same steps.
//
// The nodes 0..626 are kept sorted by frequency; the root is node 626. A
// Child value of 627 or more is a leaf (symbol = value - 627); otherwise it
// is the first of two sibling nodes, the second being the next node.
#pragma once

#include <array>
#include <cstdint>

namespace zuv::archive {

class LZHTree {
public:
    static constexpr unsigned Symbols = 314;            // 0..255 bytes, 256..313 match lengths 3..60
    static constexpr unsigned Nodes = 2 * Symbols - 1;  // 627
    static constexpr unsigned Root = Nodes - 1;
    static constexpr unsigned RebuildFrequency = 0x8000;

    LZHTree() { LZHStartTree(); }

    // Every symbol at frequency 1, paired up into a balanced tree.
    void LZHStartTree();
    // Counts one more occurrence of symbol, rebuilding first when the root
    // has reached RebuildFrequency. Inline: the decoder runs it for every
    // symbol.
    void LZHUpdateTree(unsigned symbol) {
        if (Freq[Root] == RebuildFrequency) LZHRebuildTree();
        unsigned i = Parent[symbol + Nodes];
        do {
            const unsigned k = ++Freq[i];
            if (k > Freq[i + 1]) i = MoveUp(i, k);
            i = Parent[i];
        } while (i != 0);
    }
    // Halves every frequency and rebuilds the tree from the leaves.
    void LZHRebuildTree();

    struct Code {
        std::uint32_t bits;  // the last bit of the code in bit 0
        unsigned length;     // in bits
    };
    // The code of symbol: the path from the root to its leaf, 0 for a
    // node's first child and 1 for its second.
    Code LZHSymbolCode(unsigned symbol) const;

    // The counts are 16-bit quantities (the root stops at RebuildFrequency),
    // held in 32 bits so the hot loops index without widening.
    std::uint32_t Freq[Nodes + 1];  // [Nodes] is a 0xFFFF sentinel
    std::uint32_t Child[Nodes];
    std::uint32_t Parent[Nodes + Symbols];  // [Nodes + s] is the node of symbol s

private:
    unsigned MoveUp(unsigned i, unsigned k);
};

// The fixed prefix code for the upper six bits u of a match position:
// canonical codes in increasing u, 3 bits for u = 0, 4 for 1..3, 5 for
// 4..11, 6 for 12..23, 7 for 24..47 and 8 for 48..63.
constexpr int PositionCodeLength(int u) {
    return u < 1 ? 3 : u < 4 ? 4 : u < 12 ? 5 : u < 24 ? 6 : u < 48 ? 7 : 8;
}

constexpr std::array<std::uint8_t, 64> MakePositionCodes() {
    std::array<std::uint8_t, 64> codes{};
    unsigned code = 0;
    for (int u = 0; u < 64; ++u) {
        if (u > 0) code = (code + 1) << (PositionCodeLength(u) - PositionCodeLength(u - 1));
        codes[u] = static_cast<std::uint8_t>(code);
    }
    return codes;
}

inline constexpr std::array<std::uint8_t, 64> PositionCode = MakePositionCodes();

// Indexed by the next eight bits of the stream: the u whose code they begin
// with, and that code's length.
constexpr std::array<std::uint8_t, 256> MakePositionUpper() {
    std::array<std::uint8_t, 256> upper{};
    for (int u = 0; u < 64; ++u) {
        const int spare = 8 - PositionCodeLength(u);
        for (int b = PositionCode[u] << spare; b < (PositionCode[u] + 1) << spare; ++b) {
            upper[b] = static_cast<std::uint8_t>(u);
        }
    }
    return upper;
}

inline constexpr std::array<std::uint8_t, 256> PositionUpper = MakePositionUpper();

constexpr std::array<std::uint8_t, 256> MakePositionLength() {
    std::array<std::uint8_t, 256> length{};
    for (int b = 0; b < 256; ++b) length[b] = static_cast<std::uint8_t>(PositionCodeLength(PositionUpper[b]));
    return length;
}

inline constexpr std::array<std::uint8_t, 256> PositionLength = MakePositionLength();

}  // namespace zuv::archive

// Writes the blocks of an -lh5- bit stream: from the symbols of a block it
// makes the block's static Huffman codes (lengths limited to 16), writes
// the header that defines them and then the symbols.
#pragma once

#include <cstdint>
#include <span>

#include "archive/bit_writer.h"

namespace zuv::archive {

struct LH5Symbol {
    std::uint16_t code;      // a byte (0..255), or a match length + 253
    std::uint16_t distance;  // of a match: the source lies distance + 1 bytes back
};

constexpr std::size_t MaxLH5BlockSymbols = 65535;

// Appends one block of 1 to MaxLH5BlockSymbols symbols.
void WriteLH5Block(std::span<const LH5Symbol> symbols, BitWriter& out);

}  // namespace zuv::archive

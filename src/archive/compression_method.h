// How a member's data is coded: one byte in every member record, and a
// three-character id in the archive header.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zuv::archive {

enum TCompressionMethod : std::uint8_t {
    coNone = 0,    // stored
    coRLE = 1,     // run-length code with one escape byte
    coLZH = 2,     // LZSS with an adaptive Huffman tree (the -lh1- bit stream)
    coCustom = 3,  // decoded by the owner's OnExpand handler
    coLZH5 = 4,    // LZ77 with static Huffman blocks (the -lh5- bit stream)
};

// Header ids, indexed by the method's ordinal.
inline constexpr std::array<std::string_view, 5> MethodIds = {"NON", "RLE", "LZH", "CUS", "LH5"};

}  // namespace zuv::archive

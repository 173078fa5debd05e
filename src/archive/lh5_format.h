// The constants of the LHA -lh5- bit stream, shared by its decoder and its
// encoder.
//
// A block:
//   16 bits          number of literal/length symbols in the block
//   code-length code 5-bit count, lengths (3 bits, or 7 + a run of 1 bits
//                    ended by a 0), after the third a 2-bit run of zeros
//   literal lengths  9-bit count, each coded with the code-length code:
//                    0 = one zero, 1 = 3 + 4 bits zeros, 2 = 20 + 9 bits
//                    zeros, c = length c - 2
//   position lengths 4-bit count, lengths as for the code-length code
//   symbols          a literal/length code; after a length, a position
//                    code j and, for j >= 2, j - 1 extra bits
// A count of 0 is followed by the one symbol that every code then stands
// for, consuming no bits.
#pragma once

#include <bit>
#include <cstdint>

namespace zuv::archive::lh5 {

constexpr int DictionarySize = 8192;  // bytes of history (13 bits)
constexpr int LiteralSymbols = 510;   // 0..255 bytes, 256..509 match lengths 3..256
constexpr int PositionSymbols = 14;   // see PositionSlot
constexpr int CodeLengthSymbols = 19;
constexpr int MaxCodeLength = 16;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 256;
constexpr int LengthBias = 253;  // length symbol = length + LengthBias

// Bits of the count fields of the three length tables.
constexpr int LiteralCountBits = 9;
constexpr int PositionCountBits = 4;
constexpr int CodeLengthCountBits = 5;
// After this many code-length code lengths, 2 bits give a run of zeros.
constexpr int CodeLengthSpecial = 3;

// The position symbol of a distance (the copy source lies distance + 1
// bytes back): 0 for 0, else the bit width of the distance, followed by
// that width less one bits below the leading 1.
constexpr int PositionSlot(unsigned distance) { return static_cast<int>(std::bit_width(distance)); }

}  // namespace zuv::archive::lh5

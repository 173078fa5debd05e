// Static Huffman codes as the LHA block formats use them: code lengths
// limited to a maximum, and canonical codes given out in order of length,
// then of symbol.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zuv::archive {

// The lengths of a Huffman code for the frequencies whose lengths do not
// exceed maxLength: where Huffman's code is too deep, the rarest symbols'
// lengths are evened out under the limit. Unused symbols get length 0.
// With two or more used symbols the code is complete; a single used symbol
// gets length 1, and no used symbol leaves every length 0.
std::vector<std::uint8_t> LimitedCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength);

// The canonical code of every symbol with a length: symbols ordered by code
// length and, within a length, by number, each taking the next code.
std::vector<std::uint16_t> CanonicalCodes(std::span<const std::uint8_t> lengths);

}  // namespace zuv::archive

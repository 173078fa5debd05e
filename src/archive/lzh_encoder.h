// The LZH encoder of the archive writer: the counterpart of the LZH decoder,
// producing the bit stream of the LHA -lh1- method without a size field.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zuv::archive {

// Codes input so that DecodeLZH with count = input.size() gives it back.
// Empty input gives no bytes.
std::vector<std::uint8_t> EncodeLZH(std::span<const std::uint8_t> input);

}  // namespace zuv::archive

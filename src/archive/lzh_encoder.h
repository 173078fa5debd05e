// The LZH encoder of the archive writer: the counterpart of the LZH decoder,
// producing the bit stream of the LHA -lh1- method without a size field.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archive/coder_io.h"

namespace zuv::archive {

// Codes everything input gives, so that DecodeLZH with count = the number
// of bytes read gives it back, in memory that does not grow with the input.
// Empty input gives no bytes.
void EncodeLZH(ByteSource& input, ByteSink& out);

// The same for an input held whole.
std::vector<std::uint8_t> EncodeLZH(std::span<const std::uint8_t> input);

}  // namespace zuv::archive

// The run-length coder whose output DecodeRLE reads: literal bytes, 0x94 0x00
// for a 0x94 byte, and 0x94 n for n − 1 more copies of the decoder's
// previous byte (which a run or an escaped escape leaves at 0x94).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archive/coder_io.h"

namespace zuv::archive {

// Codes everything input gives, in memory that does not grow with it.
void EncodeRLE(ByteSource& input, ByteSink& out);

// The same for an input held whole.
std::vector<std::uint8_t> EncodeRLE(std::span<const std::uint8_t> data);

}  // namespace zuv::archive

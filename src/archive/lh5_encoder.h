// The LH5 encoder, for the archive writer: the standard -lh5- bit stream of
// LHA (LZ77 over an 8 KiB dictionary, matches of 3 to 256 bytes, blocks of
// up to 65535 symbols with static canonical Huffman codes), readable by LHA
// decoders generally. No match reaches before the start of the data, so the
// initial contents of a decoder's dictionary never matter.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archive/coder_io.h"

namespace zuv::archive {

// Codes everything input gives, a segment of 65535 bytes at a time, so its
// memory does not grow with the input; empty input gives no bytes. Inputs
// of 4 GiB or more are refused with zuv::Fault.
void EncodeLH5(ByteSource& input, ByteSink& out);

// The same for an input held whole.
std::vector<std::uint8_t> EncodeLH5(std::span<const std::uint8_t> input);

}  // namespace zuv::archive

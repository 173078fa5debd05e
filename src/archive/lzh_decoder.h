// The LZH decoder: LZSS over a 4 KiB window with literals and match lengths
// coded by an adaptive Huffman tree and match positions by a fixed prefix
// code (the bit stream of the LHA -lh1- method), without a size field.
#pragma once

#include "archive/expansion_stream.h"

namespace zuv::archive {

// Decodes one member of count expanded bytes. Every bit sequence decodes;
// a final match that crosses count is written in full.
void DecodeLZH(ExpansionStream& stream, std::int32_t count);

}  // namespace zuv::archive

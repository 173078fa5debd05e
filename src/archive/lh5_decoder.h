// The LH5 decoder: the bit stream of the LHA -lh5- method (LZ77 over an
// 8 KiB dictionary, blocks coded with static canonical Huffman codes that
// each block header defines), without an LHA header: the output count is
// the member's expanded size, and the dictionary starts filled with spaces.
#pragma once

#include "archive/expansion_stream.h"

namespace zuv::archive {

// Decodes one member of count expanded bytes. A final match that crosses
// count is written in full. A count of 0 reads nothing; a negative one loads
// the bit buffer (two bytes) and decodes nothing. Throws ELZHBadDecodeTable
// for a block header that does not describe a usable code.
void DecodeLH5(ExpansionStream& stream, std::int32_t count);

}  // namespace zuv::archive

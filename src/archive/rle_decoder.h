// The run-length decoder: literal bytes, with 0x94 escaping a repeat count
// for the byte before it (or, followed by 0, itself).
#pragma once

#include "archive/expansion_stream.h"

namespace zuv::archive {

inline constexpr std::uint8_t EscapeByte = 0x94;

// Runs until the member's coded data ends; there is no output count.
void DecodeRLE(ExpansionStream& stream);

}  // namespace zuv::archive

// The coder of each coded method, for the archive writer: one place that
// maps a method to its encoder.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archive/compression_method.h"

namespace zuv::archive {

// The coded bytes of data under method (coRLE, coLZH or coLZH5), as the
// method's decoder reads them. Raises EUnableToCompress for a method that
// has no encoder.
std::vector<std::uint8_t> EncodeMember(TCompressionMethod method, std::span<const std::uint8_t> data);

}  // namespace zuv::archive

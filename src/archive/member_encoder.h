// The coder of each coded method, for the archive writer: one place that
// maps a method to its encoder.
#pragma once

#include "archive/coder_io.h"
#include "archive/compression_method.h"

namespace zuv::archive {

// Raises EUnableToCompress unless method has an encoder (coRLE, coLZH,
// coLZH5).
void RequireEncoder(TCompressionMethod method);

// Codes everything input gives under method, as the method's decoder reads
// it. Raises EUnableToCompress for a method that has no encoder.
void EncodeMember(TCompressionMethod method, ByteSource& input, ByteSink& out);

}  // namespace zuv::archive

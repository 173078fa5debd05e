/*
 * Checks that a method has an encoder before handing over the source and sink, so an unsupported
 * one raises with no input read.
 */
#include "archive/member_encoder.h"

#include <string>

#include "archive/errors.h"
#include "archive/lh5_encoder.h"
#include "archive/lzh_encoder.h"
#include "archive/rle_encoder.h"

namespace zuv::archive {

void RequireEncoder(TCompressionMethod method) {
    if (method == coRLE || method == coLZH || method == coLZH5) return;
    // A value beyond MethodIds has no text there, so its number is reported.
    const std::string id = method < MethodIds.size() ? std::string(MethodIds[method])
                                                     : std::to_string(static_cast<int>(method));
    throw EUnableToCompress("no encoder for method " + id);
}

void EncodeMember(TCompressionMethod method, ByteSource& input, ByteSink& out) {
    RequireEncoder(method);
    if (method == coRLE) {
        EncodeRLE(input, out);
    } else if (method == coLZH) {
        EncodeLZH(input, out);
    } else {
        // RequireEncoder leaves only coLZH5 for this branch.
        EncodeLH5(input, out);
    }
}

}  // namespace zuv::archive

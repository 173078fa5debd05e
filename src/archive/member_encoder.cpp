#include "archive/member_encoder.h"

#include <string>

#include "archive/errors.h"
#include "archive/lh5_encoder.h"
#include "archive/lzh_encoder.h"
#include "archive/rle_encoder.h"

namespace zuv::archive {

std::vector<std::uint8_t> EncodeMember(TCompressionMethod method, std::span<const std::uint8_t> data) {
    switch (method) {
        case coRLE:
            return EncodeRLE(data);
        case coLZH:
            return EncodeLZH(data);
        case coLZH5:
            return EncodeLH5(data);
        default: {
            const std::string id = method < MethodIds.size() ? std::string(MethodIds[method])
                                                             : std::to_string(static_cast<int>(method));
            throw EUnableToCompress("no encoder for method " + id);
        }
    }
}

}  // namespace zuv::archive

// LZH side by side with liblhasa's -lh1- decoder: the shared codec cases
// (codec_cases.h). bench/decode_instructions.sh LZH counts the decoders'
// instructions per output byte with callgrind.
#include "archive/lzh_encoder.h"
#include "codec_cases.h"

namespace zuv::bench {
namespace {

const bool registered = [] {
    RegisterCodecCases({"LZH", archive::coLZH, "-lh1-", archive::EncodeLZH});
    return true;
}();

}  // namespace
}  // namespace zuv::bench

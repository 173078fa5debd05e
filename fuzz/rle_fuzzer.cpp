// The RLE decoder alone, on arbitrary coded bytes, and the encoder's round
// trip. The first two bytes give the expanded size the member's record would
// declare (little-endian); the rest is the member's coded data, which the
// decoder reads to its end whatever that size says.
//
// Whatever the bytes say (an escape at the very end, a run before any byte,
// runs of the escape byte), the decoder must stay within bounds and return
// the checksum of what it wrote; and the first 8 KiB of what came out,
// coded again, must decode to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archive/checksum.h"
#include "archive/expansion_stream.h"
#include "archive/rle_encoder.h"
#include "sys/memory/memory_system.h"
#include "sys/stream.h"

namespace {

struct Expanded {
    std::vector<std::uint8_t> bytes;
    std::uint32_t checksum;
};

Expanded Decode(const std::vector<std::uint8_t>& coded, std::int32_t count) {
    static zuv::sys::MemorySystem system;
    zuv::sys::MemoryStream archive(coded);
    zuv::sys::MemoryStream target;
    const zuv::archive::ShowProgressEvent noProgress;
    const std::uint32_t checksum = zuv::archive::ExpandStream(
        system, target, archive, static_cast<std::int32_t>(coded.size()), count, zuv::archive::coRLE, 0, false,
        noProgress);
    return {target.Bytes(), checksum};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto count = static_cast<std::int32_t>(data[0] | (data[1] << 8));
    const std::vector<std::uint8_t> coded(data + 2, data + size);

    const Expanded expanded = Decode(coded, count);
    if (expanded.checksum != zuv::archive::ByteSum(expanded.bytes)) std::abort();

    const auto kept = std::min<std::ptrdiff_t>(8192, static_cast<std::ptrdiff_t>(expanded.bytes.size()));
    const std::vector<std::uint8_t> start(expanded.bytes.begin(), expanded.bytes.begin() + kept);
    const Expanded again = Decode(zuv::archive::EncodeRLE(start), static_cast<std::int32_t>(start.size()));
    if (again.bytes != start) std::abort();
    return 0;
}

// The LZH decoder on arbitrary coded bytes, and the encoder's round trip.
// Input: the expanded size (2 bytes little-endian: up to 64 KiB is enough
// for a tree rebuild and keeps the runs fast), then the coded bytes. The
// decoder must stay inside its arrays whatever the bits say and produce at
// least the expanded size; the start of what it produces (the odd,
// repetitive data that arbitrary bits decode to), coded again, must come
// back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archive/expansion_stream.h"
#include "archive/lzh_encoder.h"
#include "sys/memory/memory_system.h"
#include "sys/stream.h"

namespace {

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& coded, std::int32_t count) {
    zuv::sys::MemoryStream archive(coded);
    zuv::sys::MemoryStream target;
    static zuv::sys::MemorySystem system;
    const zuv::archive::ShowProgressEvent noProgress;
    zuv::archive::ExpandStream(system, target, archive, static_cast<std::int32_t>(coded.size()), count,
                               zuv::archive::coLZH, 0, false, noProgress);
    return target.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const auto count = static_cast<std::int32_t>(data[0] | (data[1] << 8));
    const std::vector<std::uint8_t> coded(data + 2, data + size);

    const std::vector<std::uint8_t> expanded = Decode(coded, count);
    if (expanded.size() < static_cast<std::size_t>(count) || expanded.size() > static_cast<std::size_t>(count) + 59) {
        std::abort();
    }
    const std::size_t kept = std::min<std::size_t>(expanded.size(), 8192);
    const std::vector<std::uint8_t> start(expanded.begin(), expanded.begin() + static_cast<std::ptrdiff_t>(kept));
    if (Decode(zuv::archive::EncodeLZH(start), static_cast<std::int32_t>(start.size())) != start) std::abort();
    return 0;
}

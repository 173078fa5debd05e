// The LZH decoder on arbitrary coded bytes, and the encoder's round trip.
//
// Input: a mode byte, the expanded size (2 bytes little-endian: up to
// 64 KiB keeps the runs fast), then the coded bytes. With bit 0 of the mode
// set, the coded bytes follow a fixed stream of 32000 literals, which brings
// the tree close to its first rebuild, so that the fuzzed symbols drive it.
//
// The decoder must stay inside its arrays whatever the bits say and produce
// at least the expanded size; the first 8 KiB of what the fuzzed bytes
// decode to (odd, repetitive data), coded again, must come back unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archive/expansion_stream.h"
#include "archive/lzh_encoder.h"
#include "sys/memory/memory_system.h"
#include "sys/stream.h"

namespace {

constexpr std::size_t WarmUpSize = 32000;

std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& coded, std::int32_t count) {
    zuv::sys::MemoryStream archive(coded);
    zuv::sys::MemoryStream target;
    static zuv::sys::MemorySystem system;
    const zuv::archive::ShowProgressEvent noProgress;
    zuv::archive::ExpandStream(system, target, archive, static_cast<std::int32_t>(coded.size()), count,
                               zuv::archive::coLZH, 0, false, noProgress);
    return target.Bytes();
}

// Bytes without repeats worth a match, coded: one literal symbol each.
const std::vector<std::uint8_t>& WarmUp() {
    static const std::vector<std::uint8_t> coded = [] {
        std::vector<std::uint8_t> bytes(WarmUpSize);
        std::uint32_t state = 1;
        for (auto& byte : bytes) {
            state = state * 1103515245u + 12345u;
            byte = static_cast<std::uint8_t>(state >> 16);
        }
        return zuv::archive::EncodeLZH(bytes);
    }();
    return coded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const bool warm = (data[0] & 1) != 0;
    const auto fuzzedCount = static_cast<std::int32_t>(data[1] | (data[2] << 8));
    std::vector<std::uint8_t> coded;
    if (warm) coded = WarmUp();
    coded.insert(coded.end(), data + 3, data + size);
    const std::size_t skipped = warm ? WarmUpSize : 0;
    const auto count = static_cast<std::int32_t>(skipped) + fuzzedCount;

    const std::vector<std::uint8_t> expanded = Decode(coded, count);
    if (expanded.size() < static_cast<std::size_t>(count) || expanded.size() > static_cast<std::size_t>(count) + 59) {
        std::abort();
    }
    const auto from = expanded.begin() + static_cast<std::ptrdiff_t>(std::min(skipped, expanded.size()));
    const std::vector<std::uint8_t> start(from, from + std::min<std::ptrdiff_t>(expanded.end() - from, 8192));
    if (Decode(zuv::archive::EncodeLZH(start), static_cast<std::int32_t>(start.size())) != start) std::abort();
    return 0;
}

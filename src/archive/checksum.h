// A member's checksum: the 32-bit wrapping sum of its expanded bytes, each
// taken as 0 to 255.
#pragma once

#include <cstdint>
#include <span>

namespace zuv::archive {

inline std::uint32_t ByteSum(std::span<const std::uint8_t> bytes) {
    std::uint32_t sum = 0;
    for (const std::uint8_t b : bytes) sum += b;
    return sum;
}

}  // namespace zuv::archive

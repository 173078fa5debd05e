// A member's checksum: the 32-bit wrapping sum of its expanded bytes, each
// taken as 0 to 255.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace zuv::archive {

inline std::uint32_t ByteSum(std::span<const std::uint8_t> bytes) {
    // Every expanded byte passes through here, so eight are added at a time:
    // the even and the odd bytes of a 64-bit word go into four 16-bit lanes,
    // which hold the sums of 128 words (at most 65280 each) before they are
    // folded into the total.
    constexpr std::uint64_t evenBytes = 0x00FF00FF00FF00FF;
    constexpr std::size_t wordsPerFold = 128;
    std::uint32_t sum = 0;
    const std::uint8_t* p = bytes.data();
    std::size_t words = bytes.size() / 8;
    while (words > 0) {
        const std::size_t n = std::min(words, wordsPerFold);
        std::uint64_t lanes = 0;
        for (std::size_t i = 0; i < n; ++i, p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            lanes += (word & evenBytes) + ((word >> 8) & evenBytes);
        }
        lanes = (lanes & 0x0000FFFF0000FFFF) + ((lanes >> 16) & 0x0000FFFF0000FFFF);
        sum += static_cast<std::uint32_t>(lanes + (lanes >> 32));
        words -= n;
    }
    for (const std::uint8_t* end = bytes.data() + bytes.size(); p < end; ++p) sum += *p;
    return sum;
}

}  // namespace zuv::archive

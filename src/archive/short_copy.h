// Copies of a few bytes, as the decoders make them for every match: a call
// to memcpy costs more than such a copy itself.
#pragma once

#include <cstdint>
#include <cstring>

namespace zuv::archive {

// Copies count bytes (0 to 16) from from to to. Every byte is read before
// any is written, so the ranges may overlap like memmove's; nothing outside
// them is touched.
inline void CopyShort(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    if (count >= 8) {
        // The first eight and the last eight, overlapping in the middle.
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + count - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + count - 8, &tail, 8);
    } else if (count >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + count - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + count - 4, &tail, 4);
    } else if (count > 0) {
        const std::uint8_t first = from[0];
        const std::uint8_t middle = from[count / 2];
        const std::uint8_t last = from[count - 1];
        to[0] = first;
        to[count / 2] = middle;
        to[count - 1] = last;
    }
}

}  // namespace zuv::archive

// Copies of a few bytes, as the decoders make them for every match: a call
// to memcpy costs more than such a copy itself.
#pragma once

#include <cstdint>
#include <cstring>

namespace zuv::archive {

// Copies count bytes (one to two words' worth) as the first word and the
// last word, which overlap in the middle; both are read before either is
// written.
template <typename Word>
void CopyHeadAndTail(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + count - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + count - sizeof tail, &tail, sizeof tail);
}

// Copies count bytes (0 to 16) from from to to. Every byte is read before
// any is written, so the ranges may overlap like memmove's; nothing outside
// them is touched.
inline void CopyShort(std::uint8_t* to, const std::uint8_t* from, std::size_t count) {
    if (count >= 8) {
        CopyHeadAndTail<std::uint64_t>(to, from, count);
    } else if (count >= 4) {
        CopyHeadAndTail<std::uint32_t>(to, from, count);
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

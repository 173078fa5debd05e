// The LZH decoder's bit reader: bits come from the coded bytes most
// significant first, through the expansion stream.
//
// Every read first tops the buffer up by one byte when it holds 8 bits or
// fewer, and a byte delivered with EndOfInput raised counts as 0, so input
// that ends early reads as zero bits. When the stream has to refill its
// input buffer for a byte is visible outside (the archive stream's position,
// the progress handler), so those refills happen at exactly the read that
// tops up with that byte.
//
// The bits are held in 64 bits, left-aligned, with a marker bit after them:
//
//   bit 63                                      0
//   +-------------------+---+-------------------+
//   | unread bits       | 1 | zeros             |
//   +-------------------+---+-------------------+
//    <---- Count() ---->
//
// Bytes the stream already holds may be taken early: that has no effect
// outside. Reserve does so, so that a whole symbol can be read with Take
// without a check per bit, as long as the reads cannot come down to 8 bits
// or fewer before the symbol ends: then the byte-at-a-time reader would not
// have refilled either.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "archive/expansion_stream.h"

namespace zuv::archive {

class LZHBitReader {
public:
    explicit LZHBitReader(ExpansionStream& stream) : stream_(stream) {}

    unsigned LZHReadBit() { return LZHReadBits(1); }
    unsigned LZHReadByte() { return LZHReadBits(8); }

    // n is 1 to 8.
    unsigned LZHReadBits(unsigned n) {
        if (Count() <= 8) Put(NextByte(), 1);
        return Take(n);
    }

    // Holds at least n bits (n at most 56) if the stream's current chunk
    // has enough bytes left; says whether it does.
    bool Reserve(unsigned n) {
        if (Count() >= n) return true;
        const std::int32_t buffered = stream_.BufferedInputSize();
        if (buffered == 0) return false;
        const unsigned room = (63 - Count()) / 8;
        const unsigned take = buffered < static_cast<std::int32_t>(room) ? static_cast<unsigned>(buffered) : room;
        const std::uint8_t* next = stream_.BufferedInput();
        std::uint64_t bytes = 0;
        if (!stream_.EndOfInput()) {  // bytes left after a stop count as zeros
            if (buffered >= 8) {
                std::memcpy(&bytes, next, sizeof bytes);
                if constexpr (std::endian::native == std::endian::little) bytes = __builtin_bswap64(bytes);
                bytes >>= 8 * (8 - take);
            } else {
                for (unsigned k = 0; k < take; ++k) bytes = (bytes << 8) | next[k];
            }
        }
        stream_.SkipInput(static_cast<std::int32_t>(take));
        Put(bytes, take);
        return Count() >= n;
    }

    // The next n bits (1 to 8), without a top-up: only for bits a Reserve
    // has made sure of.
    unsigned Take(unsigned n) {
        const auto value = static_cast<unsigned>(bits_ >> (64 - n));
        bits_ <<= n;
        return value;
    }

private:
    static constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

    unsigned Count() const { return 63 - static_cast<unsigned>(std::countr_zero(bits_)); }

    std::uint64_t NextByte() {
        const std::uint8_t byte = stream_.ReadCodedByte();
        return stream_.EndOfInput() ? 0 : byte;
    }

    // Appends count bytes (their bits in the low 8 × count bits of bytes)
    // behind the unread bits, and moves the marker behind them.
    void Put(std::uint64_t bytes, unsigned count) {
        const unsigned held = Count();
        const unsigned added = 8 * count;
        bits_ ^= TopBit >> held;
        bits_ |= bytes << (64 - added) >> held;
        bits_ |= TopBit >> (held + added);
    }

    ExpansionStream& stream_;
    std::uint64_t bits_ = TopBit;  // no bits yet, only the marker
};

}  // namespace zuv::archive

// The bit reader of the LH5 decoder: the coded bytes of a member as one
// stream of bits, most significant bit of each byte first, with the next 16
// bits always at hand (the decoder's BitBuffer).
//
// The bits are held in a 64-bit word, left-aligned:
//
//   bit 63           48 47                           0
//   +------------------+------------------------------+
//   | BitBuffer        | read ahead (SubBits)  | zeros |
//   +------------------+------------------------------+
//                      <------ count - 16 bits -->
//
// While the expansion stream's current chunk has bytes to spare, they are
// taken several at a time; reading ahead within a chunk has no effect on
// anything outside. A byte that needs a refill of the input buffer is
// fetched only when its bits must enter BitBuffer, exactly as a reader of
// one byte at a time would, so the refills (and the progress handler they
// call) come at the same points of the decoding. Once EndOfInput is raised
// no more reads are made and the bits are zeros.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "archive/expansion_stream.h"

namespace zuv::archive {

class LH5BitReader {
public:
    // BitBuffer starts as 16 zero bits: the decoder's first FillBits (16)
    // loads the first two bytes.
    explicit LH5BitReader(ExpansionStream& stream) : stream_(&stream) {}

    // The next 16 bits, first bit in the most significant position.
    std::uint16_t BitBuffer() const { return static_cast<std::uint16_t>(bits_ >> 48); }

    // The next n bits (1 to 16) as a number, without consuming them.
    unsigned PeekBits(int n) const { return static_cast<unsigned>(bits_ >> (64 - n)); }

    // Consumes n bits (0 to 16) and brings the next n in behind BitBuffer.
    void FillBits(int n) {
        bits_ <<= n;
        count_ -= n;
        if (count_ < 16) [[unlikely]] TopUp();
    }

    // The next n bits (0 to 16) as a number, consumed.
    unsigned GetBits(int n) {
        const unsigned value = static_cast<unsigned>(BitBuffer()) >> (16 - n);
        FillBits(n);
        return value;
    }

private:
    static std::uint64_t LoadBigEndian64(const std::uint8_t* p) {
        std::uint64_t value;
        std::memcpy(&value, p, sizeof value);
        if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
        return value;
    }

    // Brings count_ (0 to 15) back to 16 or more. Inline, so that a reader
    // kept in a local variable stays in registers.
    [[gnu::always_inline]] void TopUp() {
        do {
            if (!stream_->EndOfInput() && stream_->BufferedInputSize() >= 8) {
                std::uint64_t ahead = LoadBigEndian64(stream_->BufferedInput());
                const int take = (63 - count_) >> 3;  // whole bytes that fit
                ahead &= ~std::uint64_t{0} << (64 - 8 * take);
                bits_ |= ahead >> count_;
                count_ += 8 * take;
                stream_->SkipInput(take);
                return;
            }
            const std::uint8_t byte = stream_->EndOfInput() ? 0 : stream_->ReadCodedByte();
            bits_ |= static_cast<std::uint64_t>(byte) << (56 - count_);
            count_ += 8;
        } while (count_ < 16);
    }

    ExpansionStream* stream_;
    std::uint64_t bits_ = 0;
    int count_ = 16;  // bits held, BitBuffer's included
};

}  // namespace zuv::archive

// The LZH decoder's bit reader: bits come from the coded bytes most
// significant first, through the expansion stream.
//
// Every read first tops the buffer up by one byte when it holds 8 bits or
// fewer, so the stream is asked for exactly the bytes the decoder reaches
// and no more (the archive walk reads the next record where the member's
// decoding left the archive stream). A byte delivered with EndOfInput raised
// counts as 0, so input that ends early reads as zero bits.
#pragma once

#include <cstdint>

#include "archive/expansion_stream.h"

namespace zuv::archive {

class LZHBitReader {
public:
    explicit LZHBitReader(ExpansionStream& stream) : stream_(stream) {}

    unsigned LZHReadBit() { return LZHReadBits(1); }
    unsigned LZHReadByte() { return LZHReadBits(8); }

    // n is 1 to 8.
    unsigned LZHReadBits(unsigned n) {
        TopUp();
        const unsigned bits = buffer_ >> (32 - n);
        buffer_ <<= n;
        count_ -= n;
        return bits;
    }

private:
    void TopUp() {
        if (count_ > 8) return;
        std::uint32_t byte = stream_.ReadCodedByte();
        if (stream_.EndOfInput()) byte = 0;
        buffer_ |= byte << (24 - count_);
        count_ += 8;
    }

    ExpansionStream& stream_;
    std::uint32_t buffer_ = 0;  // the count_ unread bits at the top, zeros below
    unsigned count_ = 0;        // 0 to 16
};

}  // namespace zuv::archive

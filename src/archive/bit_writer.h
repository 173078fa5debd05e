// Writes a stream of bits most significant bit first, the order in which
// the LHA bit streams are read, handing the bytes to a sink in pieces of
// 64 KiB.
#pragma once

#include <cstdint>
#include <memory>

#include "archive/coder_io.h"

namespace zuv::archive {

class BitWriter {
public:
    static constexpr std::size_t PieceSize = 64 * 1024;  // bytes handed over at a time

    explicit BitWriter(ByteSink& out) : out_(out), bytes_(new std::uint8_t[PieceSize]) {}
    BitWriter(const BitWriter&) = delete;
    BitWriter& operator=(const BitWriter&) = delete;

    // Appends value as n bits (n from 0 to 32, value below 2^n), highest
    // first.
    void PutBits(int n, std::uint32_t value) {
        pending_ = (pending_ << n) | value;
        pendingCount_ += n;
        if (pendingCount_ >= 32) {
            pendingCount_ -= 32;
            PutWord(static_cast<std::uint32_t>(pending_ >> pendingCount_));
        }
    }

    // Pads the last byte with zero bits and hands over every byte still
    // held. The writer is then empty and may go on with a new stream.
    void Finish() {
        while (pendingCount_ >= 8) {
            pendingCount_ -= 8;
            PutByte(static_cast<std::uint8_t>(pending_ >> pendingCount_));
        }
        if (pendingCount_ > 0) PutByte(static_cast<std::uint8_t>(pending_ << (8 - pendingCount_)));
        pendingCount_ = 0;
        Flush();
    }

private:
    void PutWord(std::uint32_t word) {
        if (PieceSize - used_ < 4) Flush();
        std::uint8_t* p = bytes_.get() + used_;
        p[0] = static_cast<std::uint8_t>(word >> 24);
        p[1] = static_cast<std::uint8_t>(word >> 16);
        p[2] = static_cast<std::uint8_t>(word >> 8);
        p[3] = static_cast<std::uint8_t>(word);
        used_ += 4;
    }

    void PutByte(std::uint8_t byte) {
        if (used_ == PieceSize) Flush();
        bytes_[used_++] = byte;
    }

    void Flush() {
        if (used_ > 0) out_.Put({bytes_.get(), used_});
        used_ = 0;
    }

    ByteSink& out_;
    std::unique_ptr<std::uint8_t[]> bytes_;  // the first used_ are not yet handed over
    std::size_t used_ = 0;
    std::uint64_t pending_ = 0;  // the low pendingCount_ bits are not yet in bytes_
    int pendingCount_ = 0;       // 0 to 31 between calls
};

}  // namespace zuv::archive

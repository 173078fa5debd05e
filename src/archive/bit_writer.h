// Writes a stream of bits most significant bit first, the order in which
// the LHA bit streams are read.
#pragma once

#include <cstdint>
#include <vector>

namespace zuv::archive {

class BitWriter {
public:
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

    // The bytes, the last one padded with zero bits.
    std::vector<std::uint8_t> Finish() {
        bytes_.resize(used_);
        while (pendingCount_ >= 8) {
            pendingCount_ -= 8;
            bytes_.push_back(static_cast<std::uint8_t>(pending_ >> pendingCount_));
        }
        if (pendingCount_ > 0) bytes_.push_back(static_cast<std::uint8_t>(pending_ << (8 - pendingCount_)));
        pendingCount_ = 0;
        used_ = 0;
        return std::move(bytes_);
    }

private:
    void PutWord(std::uint32_t word) {
        if (bytes_.size() - used_ < 4) bytes_.resize(bytes_.size() * 2 + 4096);
        std::uint8_t* p = bytes_.data() + used_;
        p[0] = static_cast<std::uint8_t>(word >> 24);
        p[1] = static_cast<std::uint8_t>(word >> 16);
        p[2] = static_cast<std::uint8_t>(word >> 8);
        p[3] = static_cast<std::uint8_t>(word);
        used_ += 4;
    }

    std::vector<std::uint8_t> bytes_;  // the first used_ are written
    std::size_t used_ = 0;
    std::uint64_t pending_ = 0;  // the low pendingCount_ bits are not yet in bytes_
    int pendingCount_ = 0;       // 0 to 31 between calls
};

}  // namespace zuv::archive

// The key of a locked archive scrambles the coded bytes of a member whose
// Locked is 2: each byte is XORed with the key's bytes in turn, low byte
// first, in a cycle that starts afresh with every member. XOR undoes itself,
// so the same walk scrambles and descrambles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zuv::archive {

// The key as its 32-bit two's-complement little-endian bytes.
inline std::array<std::uint8_t, 4> KeyBytes(std::int32_t key) {
    const auto bits = static_cast<std::uint32_t>(key);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}

// One member's walk through the key, for coded bytes that come in pieces.
class KeyScrambler {
public:
    explicit KeyScrambler(std::int32_t key) : keyBytes_(KeyBytes(key)) {}

    // Scrambles (or descrambles) the next piece of the member's coded bytes.
    void Apply(std::span<std::uint8_t> coded) {
        for (auto& b : coded) {
            b ^= keyBytes_[index_];
            index_ = (index_ + 1) % 4;
        }
    }

private:
    std::array<std::uint8_t, 4> keyBytes_;
    std::size_t index_ = 0;
};

// Scrambles (or descrambles) one whole member's coded bytes.
inline void ScrambleWithKey(std::span<std::uint8_t> coded, std::int32_t key) { KeyScrambler(key).Apply(coded); }

}  // namespace zuv::archive

// The match finder of the LH5 encoder: earlier occurrences of the bytes at a
// position, within the reach of the 8 KiB dictionary and never before the
// start of the data.
//
// Matches of four bytes or more are found through hash chains of 4-byte
// prefixes. For three bytes only the nearest occurrence is worth anything
// (a farther one costs about as much as three literals), so a table keeps
// just the latest position of each 3-byte prefix; the chains then hold
// fewer useless candidates.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace zuv::archive {

struct LH5Match {
    std::uint16_t length;  // bytes, 3 to 256
    std::uint16_t offset;  // bytes back from the position, 1 to MaxOffset
};

class LH5MatchFinder {
public:
    static constexpr int MinLength = 3;
    static constexpr int MaxLength = 256;
    // One less than the dictionary: a copy from exactly 8192 bytes back
    // reads the byte it overwrites, which not every decoder gets right.
    static constexpr int MaxOffset = 8191;
    // The most matches Find gives for one position.
    static int MaxFound(int maxChain) { return maxChain + 1; }

    // maxChain bounds the candidates looked at per position; a match of
    // niceLength or more ends the search.
    LH5MatchFinder(std::span<const std::uint8_t> data, int maxChain, int niceLength)
        : data_(data),
          maxChain_(maxChain),
          niceLength_(niceLength),
          head3_(new std::uint32_t[std::size_t{1} << Hash3Bits]()),
          head4_(new std::uint32_t[std::size_t{1} << Hash4Bits]()),
          previous_(new std::uint32_t[ChainSize]()) {}

    // Positions are visited in increasing order, each once, by Find or Skip.
    // Find stores the matches at position in found (room for MaxFound): for
    // each length that beats the ones before, the nearest occurrence; so
    // lengths and offsets both increase. Returns how many it stored.
    int Find(std::size_t position, LH5Match* found) {
        const std::size_t available = data_.size() - position;
        // The last three bytes are not worth a search of their own.
        if (available < 4) return 0;
        const int limit = static_cast<int>(std::min<std::size_t>(available, MaxLength));
        const Hashes hashes = HashAt(position);
        // Stored positions are one up, so 0 (none) is below every bound.
        const std::uint32_t lowest = position >= MaxOffset ? static_cast<std::uint32_t>(position - MaxOffset + 1) : 1;
        const std::uint8_t* here = data_.data() + position;

        int count = 0;
        int best = MinLength - 1;
        // Records a longer match; true when no longer one is wanted.
        const auto record = [&](const std::uint8_t* there, int length) {
            best = length;
            found[count++] = {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(here - there)};
            return length >= niceLength_ || length == limit;
        };

        const std::uint32_t nearest3 = head3_[hashes.three];
        if (nearest3 >= lowest) {
            const std::uint8_t* there = data_.data() + (nearest3 - 1);
            const int length = MatchLength(there, here, limit);
            if (length >= MinLength && record(there, length)) {
                Insert(position, hashes);
                return count;
            }
        }
        // Stored positions are one up.
        const std::uint8_t* const stored = data_.data() - 1;
        const std::uint32_t* const previous = previous_.get();
        std::uint32_t candidate = head4_[hashes.four];
        // Only a candidate that also matches the two bytes at the end of the
        // best length so far can beat it.
        auto ending = Load<std::uint16_t>(here + best - 1);
        for (int chain = maxChain_; chain > 0 && candidate >= lowest; --chain) {
            const std::uint8_t* there = stored + candidate;
            candidate = previous[(candidate - 1) & ChainMask];
            if (Load<std::uint16_t>(there + best - 1) != ending) continue;
            const int length = MatchLength(there, here, limit);
            if (length <= best) continue;
            if (record(there, length)) break;
            ending = Load<std::uint16_t>(here + best - 1);
        }
        Insert(position, hashes);
        return count;
    }

    void Skip(std::size_t position) {
        if (data_.size() - position >= 4) Insert(position, HashAt(position));
    }

private:
    static constexpr int Hash3Bits = 14;
    static constexpr int Hash4Bits = 15;
    static constexpr std::size_t ChainSize = 8192;  // a power of two above MaxOffset
    static constexpr std::size_t ChainMask = ChainSize - 1;

    template <typename T>
    static T Load(const std::uint8_t* p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }

    // Common length of the bytes at p and q, at most limit.
    static int MatchLength(const std::uint8_t* p, const std::uint8_t* q, int limit) {
        int length = 0;
        while (length + 8 <= limit) {
            const auto difference = Load<std::uint64_t>(p + length) ^ Load<std::uint64_t>(q + length);
            if (difference != 0) {
                // The first differing byte is the lowest one of a
                // little-endian load, the highest of a big-endian one.
                if constexpr (std::endian::native == std::endian::little) {
                    return length + (std::countr_zero(difference) >> 3);
                } else {
                    return length + (std::countl_zero(difference) >> 3);
                }
            }
            length += 8;
        }
        while (length < limit && p[length] == q[length]) ++length;
        return length;
    }

    // The 3-byte and 4-byte prefix hashes of a position (4 bytes needed).
    struct Hashes {
        std::uint32_t three;
        std::uint32_t four;
    };
    Hashes HashAt(std::size_t position) const {
        auto prefix = Load<std::uint32_t>(data_.data() + position);
        if constexpr (std::endian::native == std::endian::big) prefix = std::rotr(prefix, 8);
        return {((prefix & 0xFFFFFF) * 2654435761u) >> (32 - Hash3Bits), (prefix * 2654435761u) >> (32 - Hash4Bits)};
    }

    void Insert(std::size_t position, Hashes hashes) {
        const auto stored = static_cast<std::uint32_t>(position + 1);
        head3_[hashes.three] = stored;
        previous_[position & ChainMask] = head4_[hashes.four];
        head4_[hashes.four] = stored;
    }

    std::span<const std::uint8_t> data_;
    int maxChain_;
    int niceLength_;
    // Positions + 1 (0: none): the latest position of each 3-byte and
    // 4-byte prefix, and for each position of the last 8192 the one before
    // it with the same 4-byte prefix.
    std::unique_ptr<std::uint32_t[]> head3_;
    std::unique_ptr<std::uint32_t[]> head4_;
    std::unique_ptr<std::uint32_t[]> previous_;
};

}  // namespace zuv::archive

// The match finder of the LH5 encoder: earlier occurrences of the bytes at a
// position, within the reach of the 8 KiB dictionary and never before the
// start of the data. Positions count from the start of the data; the finder
// sees the data through a window that the encoder moves along it.
//
// Three tables of the latest positions serve the three kinds of match that
// pay: for 3 and for 4 bytes only the nearest occurrence (a farther one
// costs about as much as the literals it replaces), for longer matches the
// occurrences of the same 6-byte prefix, chained from newest to oldest. The
// chain then holds few candidates that fail after four or five bytes.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>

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
    static int MaxFound(int maxChain) { return maxChain + 2; }

    // maxChain bounds the chained candidates looked at per position; a
    // match of niceLength or more ends the search.
    LH5MatchFinder(int maxChain, int niceLength)
        : maxChain_(maxChain),
          niceLength_(niceLength),
          head3_(new std::uint32_t[std::size_t{1} << Hash3Bits]()),
          head4_(new std::uint32_t[std::size_t{1} << Hash4Bits]()),
          head6_(new std::uint32_t[std::size_t{1} << Hash6Bits]()),
          previous_(new std::uint32_t[ChainSize]()) {}

    // A finder over the whole data at once.
    LH5MatchFinder(std::span<const std::uint8_t> data, int maxChain, int niceLength)
        : LH5MatchFinder(maxChain, niceLength) {
        SetWindow(data, 0);
    }

    // The bytes of the data from position first on. A position searched must
    // have MaxOffset bytes before it in the window (or the start of the
    // data), and at least 8 after it unless the data ends with the window:
    // the finder takes fewer than 8 bytes after a position for the end of
    // the data.
    void SetWindow(std::span<const std::uint8_t> window, std::size_t first) {
        origin_ = reinterpret_cast<std::uintptr_t>(window.data()) - first;
        end_ = first + window.size();
    }

    // Positions are visited in increasing order, each once, by Find or Skip.
    // Find stores the matches at position in found (room for MaxFound): for
    // each length that beats the ones before, the nearest occurrence; so
    // lengths and offsets both increase. Lengths stop at limit (at most
    // MaxLength and the bytes left). Returns how many it stored.
    [[gnu::always_inline]] int Find(std::size_t position, int limit, LH5Match* found) {
        // The last three bytes are not worth a search of their own.
        if (end_ - position < 4) return 0;
        const Hashes hashes = HashAt(position);
        // Stored positions are one up, so 0 (none) is below every bound.
        const std::uint32_t lowest = position >= MaxOffset ? static_cast<std::uint32_t>(position - MaxOffset + 1) : 1;
        const std::uint8_t* here = At(position);
        const auto storedAt = [this](std::uint32_t stored) { return At(stored - 1); };

        int count = 0;
        int best = MinLength - 1;
        // Takes a candidate if it is longer; true when no longer one is wanted.
        const auto consider = [&](const std::uint8_t* there) {
            const int length = MatchLength(there, here, limit);
            if (length <= best) return false;
            best = length;
            found[count++] = {static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(here - there)};
            return length >= niceLength_ || length == limit;
        };

        const std::uint32_t nearest3 = head3_[hashes.three];
        const std::uint32_t nearest4 = head4_[hashes.four];
        bool done = nearest3 >= lowest && consider(storedAt(nearest3));
        if (!done && nearest4 >= lowest && nearest4 != nearest3) done = consider(storedAt(nearest4));
        if (!done && hashes.six != NoHash) {
            const std::uint32_t* const previous = previous_.get();
            std::uint32_t candidate = head6_[hashes.six];
            // Only a candidate that also matches the two bytes at the end of
            // the best length so far can beat it.
            auto ending = Load<std::uint16_t>(here + best - 1);
            for (int chain = maxChain_; chain > 0 && candidate >= lowest; --chain) {
                const std::uint8_t* there = storedAt(candidate);
                candidate = previous[(candidate - 1) & ChainMask];
                if (Load<std::uint16_t>(there + best - 1) != ending) continue;
                if (consider(there)) break;
                ending = Load<std::uint16_t>(here + best - 1);
            }
        }
        Insert(position, hashes);
        return count;
    }

    void Skip(std::size_t position) {
        if (end_ - position >= 4) Insert(position, HashAt(position));
    }

private:
    static constexpr int Hash3Bits = 14;
    static constexpr int Hash4Bits = 15;
    static constexpr int Hash6Bits = 15;
    static constexpr std::size_t ChainSize = 8192;  // a power of two above MaxOffset
    static constexpr std::size_t ChainMask = ChainSize - 1;
    static constexpr std::uint32_t NoHash = ~std::uint32_t{0};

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

    // The prefix hashes of a position with 4 bytes or more: no 6-byte hash
    // within the last 7 bytes, which are too few to load 8 at once.
    struct Hashes {
        std::uint32_t three;
        std::uint32_t four;
        std::uint32_t six;
    };
    Hashes HashAt(std::size_t position) const {
        const std::uint8_t* p = At(position);
        if (end_ - position < 8) {
            const std::uint32_t prefix = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            return {Hash32(prefix & 0xFFFFFF, Hash3Bits), Hash32(prefix, Hash4Bits), NoHash};
        }
        // The first bytes in the low bits, whatever the byte order.
        auto word = Load<std::uint64_t>(p);
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        return {Hash32(static_cast<std::uint32_t>(word) & 0xFFFFFF, Hash3Bits),
                Hash32(static_cast<std::uint32_t>(word), Hash4Bits),
                static_cast<std::uint32_t>(((word << 16) * 0x9E3779B97F4A7C15u) >> (64 - Hash6Bits))};
    }
    static std::uint32_t Hash32(std::uint32_t prefix, int bits) { return (prefix * 2654435761u) >> (32 - bits); }

    void Insert(std::size_t position, Hashes hashes) {
        const auto stored = static_cast<std::uint32_t>(position + 1);
        head3_[hashes.three] = stored;
        head4_[hashes.four] = stored;
        if (hashes.six != NoHash) {
            previous_[position & ChainMask] = head6_[hashes.six];
            head6_[hashes.six] = stored;
        }
    }

    const std::uint8_t* At(std::size_t position) const {
        return reinterpret_cast<const std::uint8_t*>(origin_ + position);
    }

    // The address position 0 would have. It lies before the window once the
    // window has moved on, so it is kept as a number: unsigned arithmetic
    // wraps where a pointer may not.
    std::uintptr_t origin_ = 0;
    std::size_t end_ = 0;  // one past the window's last position
    int maxChain_;
    int niceLength_;
    // Positions + 1 (0: none): the latest position of each 3-, 4- and
    // 6-byte prefix, and for each position of the last 8192 the one before
    // it with the same 6-byte prefix.
    std::unique_ptr<std::uint32_t[]> head3_;
    std::unique_ptr<std::uint32_t[]> head4_;
    std::unique_ptr<std::uint32_t[]> head6_;
    std::unique_ptr<std::uint32_t[]> previous_;
};

}  // namespace zuv::archive

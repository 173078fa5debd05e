#include "archive/lzh_encoder.h"

#include <algorithm>
#include <memory>

#include "archive/bit_writer.h"
#include "archive/lzh_tree.h"

namespace zuv::archive {

namespace {

constexpr int WindowSize = 4096;  // the farthest match source is 4096 bytes back
constexpr int MinMatch = 3;
constexpr int MaxMatch = 60;
// The decoder's window holds spaces before the data. Every decoder of this
// bit stream has them in the MaxMatch positions just before its start
// position, so matches may begin there; farther back they may not.
constexpr int SpacePrefix = MaxMatch;

constexpr int HashBits = 15;
// Candidates examined per position: longer chains find slightly longer
// matches at a steep price in time.
constexpr int MaxChain = 64;

struct Match {
    int length = 0;  // 0 when there is none of at least MinMatch bytes
    int distance = 0;
};

// Hash chains over the text: the space prefix, the input and MaxMatch bytes
// of padding, so that comparisons and hashes never need a bounds check.
class MatchFinder {
public:
    explicit MatchFinder(std::span<const std::uint8_t> input)
        : text_(SpacePrefix + input.size() + MaxMatch, 0),
          end_(static_cast<std::int64_t>(SpacePrefix + input.size())),
          head_(std::size_t{1} << HashBits, -1),
          prev_(WindowSize, -1) {
        std::fill_n(text_.begin(), SpacePrefix, ' ');
        std::copy(input.begin(), input.end(), text_.begin() + SpacePrefix);
        for (std::int64_t position = 0; position < SpacePrefix; ++position) Insert(position);
    }

    std::int64_t Start() const { return SpacePrefix; }
    std::int64_t End() const { return end_; }
    std::uint8_t At(std::int64_t position) const { return text_[static_cast<std::size_t>(position)]; }

    void Insert(std::int64_t position) {
        const std::uint32_t hash = Hash(position);
        prev_[static_cast<std::size_t>(position % WindowSize)] = head_[hash];
        head_[hash] = position;
    }

    // The longest match for the text at position among the inserted
    // positions at most WindowSize back, the nearest of equal length.
    Match Find(std::int64_t position) const {
        const int maxLength = static_cast<int>(std::min<std::int64_t>(MaxMatch, end_ - position));
        Match best;
        if (maxLength < MinMatch) return best;
        const std::uint8_t* here = &text_[static_cast<std::size_t>(position)];
        int bestLength = MinMatch - 1;
        std::int64_t candidate = head_[Hash(position)];
        for (int chain = MaxChain; candidate >= position - WindowSize && candidate >= 0 && chain > 0; --chain) {
            const std::uint8_t* there = &text_[static_cast<std::size_t>(candidate)];
            if (there[bestLength] == here[bestLength]) {
                int length = 0;
                while (length < maxLength && there[length] == here[length]) ++length;
                if (length > bestLength) {
                    bestLength = length;
                    best = {length, static_cast<int>(position - candidate)};
                    if (length == maxLength) break;
                }
            }
            candidate = prev_[static_cast<std::size_t>(candidate % WindowSize)];
        }
        return best;
    }

private:
    std::uint32_t Hash(std::int64_t position) const {
        const std::uint8_t* p = &text_[static_cast<std::size_t>(position)];
        const std::uint32_t bytes = p[0] | (p[1] << 8) | (p[2] << 16);
        return (bytes * 2654435761u) >> (32 - HashBits);
    }

    std::vector<std::uint8_t> text_;
    std::int64_t end_;
    std::vector<std::int64_t> head_;  // latest position per hash, -1 for none
    std::vector<std::int64_t> prev_;  // the position before it with the same hash, by position mod WindowSize
};

class LZHEncoder {
public:
    void PutSymbol(unsigned symbol) {
        const LZHTree::Code code = tree_.LZHSymbolCode(symbol);
        bits_.PutBits(static_cast<int>(code.length), code.bits);
        tree_.LZHUpdateTree(symbol);
    }

    void PutLiteral(std::uint8_t byte) { PutSymbol(byte); }

    void PutMatch(const Match& match) {
        PutSymbol(static_cast<unsigned>(256 + match.length - MinMatch));
        const int position = match.distance - 1;
        const int upper = position >> 6;
        bits_.PutBits(PositionCodeLength(upper) + 6,
                      (static_cast<std::uint32_t>(PositionCode[upper]) << 6) | (position & 0x3F));
    }

    std::vector<std::uint8_t> Finish() { return bits_.Finish(); }

private:
    BitWriter bits_;
    LZHTree tree_;
};

}  // namespace

std::vector<std::uint8_t> EncodeLZH(std::span<const std::uint8_t> input) {
    if (input.empty()) return {};
    auto finder = std::make_unique<MatchFinder>(input);
    auto encoder = std::make_unique<LZHEncoder>();

    // Greedy parsing with one step of lookahead: a match is put off by a
    // literal when the next position starts a longer one.
    std::int64_t position = finder->Start();
    Match current = finder->Find(position);
    while (position < finder->End()) {
        finder->Insert(position);
        if (current.length == 0) {
            encoder->PutLiteral(finder->At(position));
            current = finder->Find(++position);
            continue;
        }
        if (current.length < MaxMatch) {
            const Match next = finder->Find(position + 1);
            if (next.length > current.length) {
                encoder->PutLiteral(finder->At(position));
                ++position;
                current = next;
                continue;
            }
        }
        encoder->PutMatch(current);
        for (int k = 1; k < current.length; ++k) finder->Insert(position + k);
        position += current.length;
        current = finder->Find(position);
    }
    return encoder->Finish();
}

}  // namespace zuv::archive

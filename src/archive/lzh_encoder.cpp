#include "archive/lzh_encoder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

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

// Hash chains over the text: the space prefix, then the input. The text
// passes through a buffer that keeps the window's reach before the position
// being coded and enough after it for one step of the parse; once the input
// has ended, MaxMatch zero bytes follow it, so that comparisons and hashes
// never need a bounds check.
class MatchFinder {
public:
    explicit MatchFinder(ByteSource& input)
        : input_(input),
          text_(new std::uint8_t[Capacity + MaxMatch]),
          head_(std::size_t{1} << HashBits, -1),
          prev_(WindowSize, -1) {
        std::fill_n(text_.get(), SpacePrefix, ' ');
        filled_ = SpacePrefix;
        Fill();
        for (std::int64_t position = 0; position < SpacePrefix; ++position) Insert(position);
    }

    std::int64_t Start() const { return SpacePrefix; }
    // The end of the text read so far: its true end once the input has ended.
    std::int64_t End() const { return first_ + filled_; }
    std::uint8_t At(std::int64_t position) const { return *Text(position); }

    // Makes sure the text that one step of the parse at position looks at
    // is in the buffer: from WindowSize back to StepReach ahead, or to the
    // end of the input.
    void Prepare(std::int64_t position) {
        if (ended_ || position + StepReach <= End()) return;
        const std::int64_t drop = position - WindowSize - first_;
        if (drop > 0) {
            const auto count = static_cast<std::size_t>(drop);
            std::memmove(text_.get(), text_.get() + count, filled_ - count);
            first_ += drop;
            filled_ -= count;
        }
        Fill();
    }

    void Insert(std::int64_t position) {
        const std::uint32_t hash = Hash(position);
        prev_[static_cast<std::size_t>(position % WindowSize)] = head_[hash];
        head_[hash] = position;
    }

    // The longest match for the text at position among the inserted
    // positions at most WindowSize back, the nearest of equal length.
    Match Find(std::int64_t position) const {
        const int maxLength = static_cast<int>(std::min<std::int64_t>(MaxMatch, End() - position));
        Match best;
        if (maxLength < MinMatch) return best;
        const std::uint8_t* here = Text(position);
        int bestLength = MinMatch - 1;
        std::int64_t candidate = head_[Hash(position)];
        for (int chain = MaxChain; candidate >= position - WindowSize && candidate >= 0 && chain > 0; --chain) {
            const std::uint8_t* there = Text(candidate);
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
    // A step at a position finds a match there and one at the next
    // position, inserts the positions a match covers and finds the match
    // after it: it reads up to two match lengths and a hash ahead.
    static constexpr std::int64_t StepReach = 2 * MaxMatch + 4;  // bytes
    // Bytes of text the buffer holds at most: the window, a large piece of
    // input and a step's reach.
    static constexpr std::size_t Capacity = WindowSize + 64 * 1024 + StepReach;

    const std::uint8_t* Text(std::int64_t position) const {
        return text_.get() + static_cast<std::size_t>(position - first_);
    }

    // Reads input until the buffer is full; at the end of the input, puts
    // the zero bytes behind it.
    void Fill() {
        const std::size_t room = Capacity - filled_;
        const std::size_t got = ReadFull(input_, text_.get() + filled_, room);
        filled_ += got;
        if (got < room) {
            ended_ = true;
            std::fill_n(text_.get() + filled_, MaxMatch, 0);
        }
    }

    std::uint32_t Hash(std::int64_t position) const {
        const std::uint8_t* p = Text(position);
        const std::uint32_t bytes = p[0] | (p[1] << 8) | (p[2] << 16);
        return (bytes * 2654435761u) >> (32 - HashBits);
    }

    ByteSource& input_;
    std::unique_ptr<std::uint8_t[]> text_;  // the text from position first_ on: filled_ bytes
    std::int64_t first_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
    std::vector<std::int64_t> head_;  // latest position per hash, -1 for none
    std::vector<std::int64_t> prev_;  // the position before it with the same hash, by position mod WindowSize
};

class LZHEncoder {
public:
    explicit LZHEncoder(ByteSink& out) : bits_(out) {}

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

    void Finish() { bits_.Finish(); }

private:
    BitWriter bits_;
    LZHTree tree_;
};

}  // namespace

void EncodeLZH(ByteSource& input, ByteSink& out) {
    auto finder = std::make_unique<MatchFinder>(input);
    auto encoder = std::make_unique<LZHEncoder>(out);

    // Greedy parsing with one step of lookahead: a match is put off by a
    // literal when the next position starts a longer one.
    std::int64_t position = finder->Start();
    Match current = finder->Find(position);
    for (;;) {
        finder->Prepare(position);
        if (position >= finder->End()) break;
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
    encoder->Finish();
}

std::vector<std::uint8_t> EncodeLZH(std::span<const std::uint8_t> input) {
    return CodeWhole(input, [](ByteSource& source, ByteSink& sink) { EncodeLZH(source, sink); });
}

}  // namespace zuv::archive

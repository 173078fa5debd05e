#include "archive/lh5_encoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "archive/bit_writer.h"
#include "archive/lh5_block_writer.h"
#include "archive/lh5_format.h"
#include "archive/lh5_match_finder.h"
#include "sys/exception.h"

namespace zuv::archive {

namespace {

using namespace lh5;

// The input is parsed a segment at a time into the cheapest sequence of
// literals and matches under the symbol costs of the segment before (an
// optimal parse); each segment's symbols then make one block, with codes
// made for them. A segment has no more bytes than a block has symbols.
constexpr std::size_t SegmentSize = MaxLH5BlockSymbols;  // bytes
// The input passes through a window that holds a segment, the dictionary's
// reach before it and the few bytes after it that the match finder reads
// ahead (a position's 8-byte hash).
constexpr std::size_t History = LH5MatchFinder::MaxOffset;  // bytes
constexpr std::size_t LookAhead = 8;                         // bytes
constexpr std::size_t WindowCapacity = History + SegmentSize + LookAhead;
constexpr int MaxChain = 8;     // chained candidates looked at per position
constexpr int NiceLength = 16;  // a match this long is taken whole, and the
                                // positions it covers are not searched

constexpr std::uint32_t Unreachable = std::numeric_limits<std::uint32_t>::max();
constexpr int PriceScale = 16;  // prices are in 1/16 bits

struct Frequencies {
    std::array<std::uint32_t, LiteralSymbols> literal{};
    std::array<std::uint32_t, PositionSymbols> position{};
};

// What each symbol is expected to cost, in 1/16 bits: the information
// content of its frequency in the last parse, extra bits included.
struct Prices {
    std::array<std::uint32_t, LiteralSymbols> literal{};
    std::array<std::uint32_t, PositionSymbols> position{};
};

template <std::size_t N>
void SetPrices(std::array<std::uint32_t, N>& prices, const std::array<std::uint32_t, N>& frequencies) {
    std::uint64_t total = 0;
    for (const std::uint32_t f : frequencies) total += f;
    // An unused symbol is priced as if it had half an occurrence.
    const double all = static_cast<double>(total) + 0.5;
    for (std::size_t s = 0; s < N; ++s) {
        const double f = frequencies[s] != 0 ? frequencies[s] : 0.5;
        const double bits = std::min(std::log2(all / f), double{MaxCodeLength});
        prices[s] = static_cast<std::uint32_t>(std::lround(std::max(bits, 1.0) * PriceScale));
    }
}

Prices PricesFrom(const Frequencies& frequencies) {
    Prices prices;
    SetPrices(prices.literal, frequencies.literal);
    SetPrices(prices.position, frequencies.position);
    for (int slot = 2; slot < PositionSymbols; ++slot) {
        prices.position[static_cast<std::size_t>(slot)] += static_cast<std::uint32_t>((slot - 1) * PriceScale);
    }
    return prices;
}

// Before any statistics: bytes about 8 bits, lengths dearer as they grow,
// positions by their extra bits.
Prices StartingPrices() {
    Frequencies frequencies;
    for (int s = 0; s < 256; ++s) frequencies.literal[static_cast<std::size_t>(s)] = 16;
    for (int length = MinMatch; length <= MaxMatch; ++length) {
        frequencies.literal[static_cast<std::size_t>(length + LengthBias)] = 64 / static_cast<std::uint32_t>(length);
    }
    frequencies.position.fill(4);
    return PricesFrom(frequencies);
}

class LH5Encoder {
public:
    explicit LH5Encoder(ByteSink& out)
        : finder_(MaxChain, NiceLength),
          prices_(StartingPrices()),
          out_(out),
          window_(new std::uint8_t[WindowCapacity]),
          found_(static_cast<std::size_t>(LH5MatchFinder::MaxFound(MaxChain))) {}

    void Encode(ByteSource& input) {
        bool ended = false;
        for (std::size_t start = 0;; start += SegmentSize) {
            if (ended && start >= first_ + filled_) break;
            Slide(start);
            if (!ended) {
                const std::size_t room = WindowCapacity - filled_;
                const std::size_t got = ReadFull(input, window_.get() + filled_, room);
                filled_ += got;
                ended = got < room;
            }
            const std::size_t known = first_ + filled_;  // the end of the data, once ended
            // The match finder keeps positions in 32 bits.
            if (known >= std::numeric_limits<std::uint32_t>::max()) {
                throw Fault("EncodeLH5: input of 4 GiB or more");
            }
            if (start >= known) break;
            finder_.SetWindow({window_.get(), filled_}, first_);
            Parse(start, std::min(known, start + SegmentSize));
            prices_ = PricesFrom(Count());
            WriteLH5Block(symbols_, out_);
        }
        out_.Finish();
    }

private:
    // Keeps the dictionary's reach before the segment at start and drops
    // what lies farther back.
    void Slide(std::size_t start) {
        if (start - first_ <= History) return;
        const std::size_t drop = start - History - first_;
        std::memmove(window_.get(), window_.get() + drop, filled_ - drop);
        first_ += drop;
        filled_ -= drop;
    }

    // The cheapest way through the segment under the current prices: a
    // shortest path over the positions, each position's matches found when
    // the path reaches it. After a match of NiceLength or more the
    // positions it covers are not searched.
    void Parse(std::size_t start, std::size_t end) {
        const std::size_t n = end - start;
        cost_.assign(n + 1, Unreachable);
        step_.resize(n + 1);
        cost_[0] = 0;
        const std::uint8_t* bytes = window_.get() + (start - first_);
        const std::uint32_t* lengthPrices = prices_.literal.data() + LengthBias;
        std::size_t searchFrom = 0;  // positions before it lie inside a long match
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t here = cost_[i];
            const std::uint32_t literal = here + prices_.literal[bytes[i]];
            if (literal < cost_[i + 1]) {
                cost_[i + 1] = literal;
                step_[i + 1] = 1;
            }
            if (i < searchFrom) {
                finder_.Skip(start + i);
                continue;
            }
            const int room = static_cast<int>(std::min<std::size_t>(n - i, MaxMatch));
            const int found = finder_.Find(start + i, room, found_.data());
            int shorter = MinMatch - 1;
            std::uint32_t* cost = cost_.data() + i;
            std::uint32_t* step = step_.data() + i;
            for (int m = 0; m < found; ++m) {
                const LH5Match match = found_[static_cast<std::size_t>(m)];
                const int longest = match.length;
                const std::uint32_t base =
                    here + prices_.position[static_cast<std::size_t>(PositionSlot(match.offset - 1u))];
                const std::uint32_t offset = static_cast<std::uint32_t>(match.offset) << 16;
                // A long match is only worth taking whole.
                const int from = longest >= NiceLength ? longest : shorter + 1;
                for (int length = from; length <= longest; ++length) {
                    const std::uint32_t total = base + lengthPrices[length];
                    if (total < cost[length]) {
                        cost[length] = total;
                        step[length] = offset | static_cast<std::uint32_t>(length);
                    }
                }
                shorter = std::max(shorter, longest);
            }
            if (shorter >= NiceLength) searchFrom = i + static_cast<std::size_t>(shorter);
        }
        symbols_.clear();
        for (std::size_t i = n; i > 0;) {
            const std::uint32_t step = step_[i];
            const auto length = static_cast<std::uint16_t>(step);
            i -= length;
            if (length == 1) {
                symbols_.push_back({bytes[i], 0});
            } else {
                symbols_.push_back({static_cast<std::uint16_t>(length + LengthBias),
                                    static_cast<std::uint16_t>((step >> 16) - 1)});
            }
        }
        std::reverse(symbols_.begin(), symbols_.end());
    }

    Frequencies Count() const {
        Frequencies frequencies;
        for (const LH5Symbol& symbol : symbols_) {
            ++frequencies.literal[symbol.code];
            if (symbol.code > 255) ++frequencies.position[static_cast<std::size_t>(PositionSlot(symbol.distance))];
        }
        return frequencies;
    }

    LH5MatchFinder finder_;
    Prices prices_;
    BitWriter out_;

    // The input from position first_ on: filled_ bytes.
    std::unique_ptr<std::uint8_t[]> window_;
    std::size_t first_ = 0;
    std::size_t filled_ = 0;

    std::vector<LH5Match> found_;      // the matches at one position
    std::vector<std::uint32_t> cost_;  // per position: cheapest cost of reaching it
    // per position: the last step there, its length (1: a literal) in the
    // low 16 bits and a match's offset in the high ones
    std::vector<std::uint32_t> step_;
    std::vector<LH5Symbol> symbols_;
};

}  // namespace

void EncodeLH5(ByteSource& input, ByteSink& out) {
    // On the heap: its tables take more than a page, and the i686 build
    // keeps every frame within one (cmake/ZuvShipped.cmake).
    std::make_unique<LH5Encoder>(out)->Encode(input);
}

std::vector<std::uint8_t> EncodeLH5(std::span<const std::uint8_t> input) {
    return CodeWhole(input, [](ByteSource& source, ByteSink& sink) { EncodeLH5(source, sink); });
}

}  // namespace zuv::archive

#include "archive/lh5_encoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "archive/bit_writer.h"
#include "archive/lh5_block_writer.h"
#include "archive/lh5_format.h"
#include "archive/lh5_match_finder.h"

namespace zuv::archive {

namespace {

using namespace lh5;

// The input is parsed a segment at a time into the cheapest sequence of
// literals and matches under the symbol costs of the segment before (an
// optimal parse); each segment's symbols then make one block, with codes
// made for them. A segment has no more bytes than a block has symbols.
constexpr std::size_t SegmentSize = MaxLH5BlockSymbols;  // bytes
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
    explicit LH5Encoder(std::span<const std::uint8_t> input)
        : input_(input),
          finder_(input, MaxChain, NiceLength),
          prices_(StartingPrices()),
          found_(static_cast<std::size_t>(LH5MatchFinder::MaxFound(MaxChain))) {}

    std::vector<std::uint8_t> Encode() {
        for (std::size_t start = 0; start < input_.size(); start += SegmentSize) {
            const std::size_t end = std::min(input_.size(), start + SegmentSize);
            Parse(start, end);
            prices_ = PricesFrom(Count());
            WriteLH5Block(symbols_, out_);
        }
        return out_.Finish();
    }

private:
    // The cheapest way through the segment under the current prices: a
    // shortest path over the positions, each position's matches found when
    // the path reaches it. After a match of NiceLength or more the
    // positions it covers are not searched.
    void Parse(std::size_t start, std::size_t end) {
        const std::size_t n = end - start;
        cost_.assign(n + 1, Unreachable);
        step_.resize(n + 1);
        cost_[0] = 0;
        const std::uint32_t* lengthPrices = prices_.literal.data() + LengthBias;
        std::size_t searchFrom = 0;  // positions before it lie inside a long match
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint32_t here = cost_[i];
            const std::uint32_t literal = here + prices_.literal[input_[start + i]];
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
                symbols_.push_back({input_[start + i], 0});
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

    std::span<const std::uint8_t> input_;
    LH5MatchFinder finder_;
    Prices prices_;
    BitWriter out_;

    std::vector<LH5Match> found_;      // the matches at one position
    std::vector<std::uint32_t> cost_;  // per position: cheapest cost of reaching it
    // per position: the last step there, its length (1: a literal) in the
    // low 16 bits and a match's offset in the high ones
    std::vector<std::uint32_t> step_;
    std::vector<LH5Symbol> symbols_;
};

}  // namespace

std::vector<std::uint8_t> EncodeLH5(std::span<const std::uint8_t> input) {
    if (input.empty()) return {};
    // The match finder keeps positions in 32 bits.
    if (input.size() >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("EncodeLH5: input of 4 GiB or more");
    }
    return LH5Encoder(input).Encode();
}

}  // namespace zuv::archive

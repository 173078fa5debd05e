#include "archive/lh5_block_writer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "archive/huffman_code.h"
#include "archive/lh5_format.h"
#include "sys/exception.h"

namespace zuv::archive {

namespace {

using namespace lh5;

// A code ready for writing: each symbol's length and canonical code. A
// code of one symbol (or none) is written as that sole symbol, which then
// takes no bits at all.
struct Code {
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint16_t> codes;
    int sole = -1;  // the sole symbol, 0 when none is used; -1 for a real code

    explicit Code(std::span<const std::uint32_t> frequencies)
        : lengths(LimitedCodeLengths(frequencies, MaxCodeLength)) {
        const auto used = std::count_if(lengths.begin(), lengths.end(), [](std::uint8_t l) { return l != 0; });
        if (used <= 1) {
            const auto it = std::find_if(lengths.begin(), lengths.end(), [](std::uint8_t l) { return l != 0; });
            sole = it == lengths.end() ? 0 : static_cast<int>(it - lengths.begin());
            std::fill(lengths.begin(), lengths.end(), 0);
        }
        codes = CanonicalCodes(lengths);
    }

    void Put(BitWriter& out, std::size_t symbol) const { out.PutBits(lengths[symbol], codes[symbol]); }

    // Lengths up to the last one used.
    std::size_t UsedCount() const {
        std::size_t n = lengths.size();
        while (n > 0 && lengths[n - 1] == 0) --n;
        return n;
    }
};

// A table whose code has one symbol: count 0, then the symbol.
void PutSoleSymbol(BitWriter& out, int countBits, int symbol) {
    out.PutBits(countBits, 0);
    out.PutBits(countBits, static_cast<std::uint32_t>(symbol));
}

// The code-length code's and the position code's lengths: 0 to 6 in 3
// bits, 7 and more as 111, length - 7 one bits and a zero bit.
void PutSmallLengths(BitWriter& out, const Code& code, int countBits, int special) {
    const std::size_t n = code.UsedCount();
    out.PutBits(countBits, static_cast<std::uint32_t>(n));
    std::size_t i = 0;
    while (i < n) {
        const int length = code.lengths[i++];
        if (length < 7) {
            out.PutBits(3, static_cast<std::uint32_t>(length));
        } else {
            out.PutBits(3, 7);
            for (int ones = length - 7; ones > 0; --ones) out.PutBits(1, 1);
            out.PutBits(1, 0);
        }
        if (static_cast<int>(i) == special) {
            // Up to three zeros right after are given as a count instead.
            std::size_t zeros = 0;
            while (zeros < 3 && (i + zeros >= n || code.lengths[i + zeros] == 0)) ++zeros;
            out.PutBits(2, static_cast<std::uint32_t>(zeros));
            i += zeros;
        }
    }
}

// One item of the coded literal lengths: a code-length symbol and the
// value of its extra bits.
struct LengthItem {
    std::uint8_t symbol;
    std::uint16_t extra;
};

std::vector<LengthItem> LiteralLengthItems(const Code& literals) {
    std::vector<LengthItem> items;
    const std::size_t n = literals.UsedCount();
    for (std::size_t i = 0; i < n;) {
        if (literals.lengths[i] != 0) {
            items.push_back({static_cast<std::uint8_t>(literals.lengths[i] + 2), 0});
            ++i;
            continue;
        }
        std::size_t run = 0;
        while (i + run < n && literals.lengths[i + run] == 0) ++run;
        i += run;
        if (run <= 2) {
            for (; run > 0; --run) items.push_back({0, 0});
        } else if (run <= 18) {
            items.push_back({1, static_cast<std::uint16_t>(run - 3)});
        } else if (run == 19) {
            items.push_back({0, 0});
            items.push_back({1, 15});
        } else {
            items.push_back({2, static_cast<std::uint16_t>(run - 20)});
        }
    }
    return items;
}

void PutLiteralLengths(BitWriter& out, const Code& literals) {
    const std::vector<LengthItem> items = LiteralLengthItems(literals);
    std::array<std::uint32_t, CodeLengthSymbols> frequencies{};
    for (const LengthItem& item : items) ++frequencies[item.symbol];
    const Code codeLengths(frequencies);

    if (codeLengths.sole >= 0) {
        PutSoleSymbol(out, CodeLengthCountBits, codeLengths.sole);
    } else {
        PutSmallLengths(out, codeLengths, CodeLengthCountBits, CodeLengthSpecial);
    }
    out.PutBits(LiteralCountBits, static_cast<std::uint32_t>(literals.UsedCount()));
    for (const LengthItem& item : items) {
        codeLengths.Put(out, item.symbol);
        if (item.symbol == 1) out.PutBits(4, item.extra);
        if (item.symbol == 2) out.PutBits(9, item.extra);
    }
}

}  // namespace

void WriteLH5Block(std::span<const LH5Symbol> symbols, BitWriter& out) {
    if (symbols.empty() || symbols.size() > MaxLH5BlockSymbols) {
        throw Fault("WriteLH5Block: a block holds 1 to 65535 symbols");
    }
    std::array<std::uint32_t, LiteralSymbols> literalFrequencies{};
    std::array<std::uint32_t, PositionSymbols> positionFrequencies{};
    for (const LH5Symbol& symbol : symbols) {
        ++literalFrequencies[symbol.code];
        if (symbol.code > 255) ++positionFrequencies[static_cast<std::size_t>(PositionSlot(symbol.distance))];
    }
    const Code literals(literalFrequencies);
    const Code positions(positionFrequencies);

    out.PutBits(16, static_cast<std::uint32_t>(symbols.size()));
    if (literals.sole >= 0) {
        // The code-length code is read all the same, and then not used.
        PutSoleSymbol(out, CodeLengthCountBits, 0);
        PutSoleSymbol(out, LiteralCountBits, literals.sole);
    } else {
        PutLiteralLengths(out, literals);
    }
    if (positions.sole >= 0) {
        PutSoleSymbol(out, PositionCountBits, positions.sole);
    } else {
        PutSmallLengths(out, positions, PositionCountBits, -1);
    }

    for (const LH5Symbol& symbol : symbols) {
        literals.Put(out, symbol.code);
        if (symbol.code <= 255) continue;
        const int slot = PositionSlot(symbol.distance);
        positions.Put(out, static_cast<std::size_t>(slot));
        if (slot >= 2) out.PutBits(slot - 1, symbol.distance - (1u << (slot - 1)));
    }
}

}  // namespace zuv::archive

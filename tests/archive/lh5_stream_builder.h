// Hand-made -lh5- bit streams for the decoder tests: block headers written
// field by field, and symbols coded with the tables just written, so a test
// can pin one rule of the format without an encoder.
//
//   LH5StreamBuilder s;
//   s.Block(2).Literals({{'x', 1}, {259, 1}}).SolePosition(0);
//   s.Literal('x').Match(6, 0);      // "xxxxxxx"
#pragma once

#include <bit>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

#include "archive/bit_writer.h"

namespace zuv::test {

// The canonical codes of a set of lengths: shorter codes first, then by
// symbol number.
inline std::vector<std::uint32_t> CanonicalCodesOf(const std::vector<int>& lengths) {
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    std::uint32_t code = 0;
    for (int length = 1; length <= 16; ++length) {
        for (std::size_t s = 0; s < lengths.size(); ++s) {
            if (lengths[s] == length) codes[s] = code++;
        }
        code <<= 1;
    }
    return codes;
}

class LH5StreamBuilder {
public:
    LH5StreamBuilder& Bits(int n, std::uint32_t value) {
        out_.PutBits(n, value);
        return *this;
    }

    LH5StreamBuilder& Block(std::uint32_t symbols) { return Bits(16, symbols); }

    // A length of the code-length or position table: 0 to 6 in 3 bits, 7
    // and more as 111, then length - 7 one bits and a zero bit.
    LH5StreamBuilder& SmallLength(int length) {
        if (length < 7) return Bits(3, static_cast<std::uint32_t>(length));
        Bits(3, 7);
        for (int ones = length - 7; ones > 0; --ones) Bits(1, 1);
        return Bits(1, 0);
    }

    // Tables of a single symbol: a count of 0, then the symbol.
    LH5StreamBuilder& SoleCodeLength(std::uint32_t symbol) { return Bits(5, 0).Bits(5, symbol); }
    LH5StreamBuilder& SoleLiteral(std::uint32_t symbol) {
        literalLengths_.assign(510, 0);
        return SoleCodeLength(0).Bits(9, 0).Bits(9, symbol);
    }
    LH5StreamBuilder& SolePosition(std::uint32_t symbol) {
        positionLengths_.assign(14, 0);
        return Bits(4, 0).Bits(4, symbol);
    }

    // The code-length code this builder writes the literal lengths with:
    // symbols 0 to 12 four bits long, 13 to 18 five.
    LH5StreamBuilder& CodeLengthCode() {
        Bits(5, 19);
        SmallLength(4).SmallLength(4).SmallLength(4).Bits(2, 0);
        for (int s = 3; s < 13; ++s) SmallLength(4);
        for (int s = 13; s < 19; ++s) SmallLength(5);
        return *this;
    }

    // The literal lengths, count = one past the last symbol given, each
    // entry coded on its own (a zero as code-length symbol 0).
    LH5StreamBuilder& LiteralLengths(const std::map<int, int>& lengths) {
        literalLengths_.assign(511, 0);
        for (const auto& [symbol, length] : lengths) literalLengths_.at(static_cast<std::size_t>(symbol)) = length;
        const int count = lengths.rbegin()->first + 1;
        Bits(9, static_cast<std::uint32_t>(count));
        std::vector<int> codeLengthLengths(19, 4);
        for (int s = 13; s < 19; ++s) codeLengthLengths[static_cast<std::size_t>(s)] = 5;
        const auto codes = CanonicalCodesOf(codeLengthLengths);
        for (int i = 0; i < count; ++i) {
            const int length = literalLengths_[static_cast<std::size_t>(i)];
            const std::size_t symbol = length == 0 ? 0 : static_cast<std::size_t>(length + 2);
            Bits(codeLengthLengths[symbol], codes[symbol]);
        }
        literalCodes_ = CanonicalCodesOf(std::vector<int>(literalLengths_.begin(), literalLengths_.begin() + 510));
        return *this;
    }

    LH5StreamBuilder& Literals(const std::map<int, int>& lengths) { return CodeLengthCode().LiteralLengths(lengths); }

    // The position lengths, count = one past the last symbol given.
    LH5StreamBuilder& Positions(const std::map<int, int>& lengths) {
        positionLengths_.assign(15, 0);
        for (const auto& [symbol, length] : lengths) positionLengths_.at(static_cast<std::size_t>(symbol)) = length;
        const int count = lengths.rbegin()->first + 1;
        Bits(4, static_cast<std::uint32_t>(count));
        for (int i = 0; i < count; ++i) SmallLength(positionLengths_[static_cast<std::size_t>(i)]);
        positionCodes_ = CanonicalCodesOf(std::vector<int>(positionLengths_.begin(), positionLengths_.begin() + 14));
        return *this;
    }

    LH5StreamBuilder& Literal(int symbol) { return Code(literalLengths_, literalCodes_, symbol); }

    // A match of length 3 to 256 whose source lies distance + 1 bytes back.
    LH5StreamBuilder& Match(int length, std::uint32_t distance) {
        Literal(length + 253);
        const int slot = std::bit_width(distance);
        Code(positionLengths_, positionCodes_, slot);
        if (slot >= 2) Bits(slot - 1, distance - (1u << (slot - 1)));
        return *this;
    }

    std::vector<std::uint8_t> Bytes() {
        out_.Finish();
        return std::move(coded_.Bytes());
    }

private:
    LH5StreamBuilder& Code(const std::vector<int>& lengths, const std::vector<std::uint32_t>& codes, int symbol) {
        const auto s = static_cast<std::size_t>(symbol);
        if (s >= lengths.size()) throw std::logic_error("LH5StreamBuilder: no table for the symbol");
        // A sole-symbol table codes its symbol with no bits at all.
        if (lengths[s] == 0) return *this;
        return Bits(lengths[s], codes[s]);
    }

    archive::VectorSink coded_;
    archive::BitWriter out_{coded_};
    std::vector<int> literalLengths_;
    std::vector<std::uint32_t> literalCodes_;
    std::vector<int> positionLengths_;
    std::vector<std::uint32_t> positionCodes_;
};

}  // namespace zuv::test

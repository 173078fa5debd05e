#include "archive/lh5_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "archive/errors.h"

namespace zuv::archive {

namespace {

constexpr int DictionarySize = 8192;  // bytes of history
constexpr int DictionaryMask = DictionarySize - 1;
constexpr int LiteralSymbols = 510;   // 0..255 bytes, 256..509 match lengths 3..256
constexpr int PositionSymbols = 14;
constexpr int CodeLengthSymbols = 19;
constexpr int LiteralTableBits = 12;
constexpr int AuxTableBits = 8;
constexpr int MaxCodeLength = 16;

class LH5Decoder {
public:
    explicit LH5Decoder(ExpansionStream& stream) : stream_(stream) {
        std::memset(dictionary_, ' ', sizeof dictionary_);
    }

    void Decode(std::int32_t count) {
        FillBits(16);
        std::int32_t produced = 0;
        std::uint32_t position = 0;
        while (produced < count) {
            const int c = DecodeLiteral();
            if (c <= 255) {
                Put(position, static_cast<std::uint8_t>(c));
                ++produced;
                continue;
            }
            const int length = c - 253;
            const std::uint32_t distance = DecodeDistance();
            std::uint32_t source = (position - distance - 1) & DictionaryMask;
            produced += length;
            for (int k = 0; k < length; ++k) {
                Put(position, dictionary_[source]);
                source = (source + 1) & DictionaryMask;
            }
        }
    }

private:
    void Put(std::uint32_t& position, std::uint8_t byte) {
        dictionary_[position] = byte;
        position = (position + 1) & DictionaryMask;
        stream_.WriteExpandedByte(byte);
    }

    // Shifts n bits out of the top of BitBuffer and the next n bits of the
    // stream in at the bottom. Once the input has ended, no more reads are
    // made and the bits are zeros.
    void FillBits(int n) {
        bitBuffer_ = static_cast<std::uint16_t>(bitBuffer_ << n);
        while (n > subBitCount_) {
            n -= subBitCount_;
            bitBuffer_ |= static_cast<std::uint16_t>(subBits_ << n);
            subBits_ = stream_.EndOfInput() ? 0 : stream_.ReadCodedByte();
            subBitCount_ = 8;
        }
        subBitCount_ -= n;
        bitBuffer_ |= static_cast<std::uint16_t>(subBits_ >> subBitCount_);
    }

    unsigned GetBits(int n) {
        const unsigned value = bitBuffer_ >> (16 - n);
        FillBits(n);
        return value;
    }

    int DecodeLiteral() {
        if (blockRemaining_ == 0) ReadBlockHeader();
        --blockRemaining_;
        int j = literalTable_[bitBuffer_ >> (16 - LiteralTableBits)];
        if (j < LiteralSymbols) {
            FillBits(literalLengths_[j]);
            return j;
        }
        FillBits(LiteralTableBits);
        j = WalkTree(j, LiteralSymbols, 0x8000);
        FillBits(literalLengths_[j] - LiteralTableBits);
        return j;
    }

    std::uint32_t DecodeDistance() {
        int j = auxTable_[bitBuffer_ >> (16 - AuxTableBits)];
        if (j < PositionSymbols) {
            FillBits(auxLengths_[j]);
        } else {
            FillBits(AuxTableBits);
            j = WalkTree(j, PositionSymbols, 0x8000);
            FillBits(auxLengths_[j] - AuxTableBits);
        }
        if (j == 0) return 0;
        return (1u << (j - 1)) + GetBits(j - 1);
    }

    // Follows the tree from node j, one bit of BitBuffer per step from mask
    // downward, until it reaches a symbol.
    int WalkTree(int j, int symbols, unsigned mask) const {
        do {
            j = (bitBuffer_ & mask) ? treeRight_[j] : treeLeft_[j];
            mask >>= 1;
        } while (j >= symbols);
        return j;
    }

    void ReadBlockHeader() {
        blockRemaining_ = static_cast<std::uint16_t>(GetBits(16));
        ReadAuxLengths(CodeLengthSymbols, 5, 3);
        ReadLiteralLengths();
        ReadAuxLengths(PositionSymbols, 4, -1);
    }

    void ReadAuxLengths(int nn, int nbit, int special) {
        const int n = static_cast<int>(GetBits(nbit));
        if (n == 0) {
            const unsigned c = GetBits(nbit);
            if (c >= static_cast<unsigned>(nn)) throw ELZHBadDecodeTable();
            std::fill_n(auxLengths_, nn, 0);
            std::fill_n(auxTable_, 1 << AuxTableBits, static_cast<std::uint16_t>(c));
            return;
        }
        // A count above nn reads lengths that take no part in the table; the
        // array has room for the largest count and zero run.
        int i = 0;
        while (i < n) {
            int c = bitBuffer_ >> 13;
            if (c == 7) {
                unsigned mask = 1u << 12;
                while (bitBuffer_ & mask) {
                    mask >>= 1;
                    ++c;
                }
            }
            if (c > MaxCodeLength) throw ELZHBadDecodeTable();
            FillBits(c < 7 ? 3 : c - 3);
            auxLengths_[i++] = static_cast<std::uint8_t>(c);
            if (i == special) {
                int zeros = static_cast<int>(GetBits(2));
                while (zeros-- > 0) auxLengths_[i++] = 0;
            }
        }
        while (i < nn) auxLengths_[i++] = 0;
        BuildTable(nn, auxLengths_, AuxTableBits, auxTable_);
    }

    void ReadLiteralLengths() {
        const int n = static_cast<int>(GetBits(9));
        if (n == 0) {
            const unsigned c = GetBits(9);
            if (c >= static_cast<unsigned>(LiteralSymbols)) throw ELZHBadDecodeTable();
            std::fill_n(literalLengths_, LiteralSymbols, 0);
            std::fill_n(literalTable_, 1 << LiteralTableBits, static_cast<std::uint16_t>(c));
            return;
        }
        int i = 0;
        while (i < n) {
            int c = auxTable_[bitBuffer_ >> (16 - AuxTableBits)];
            if (c >= CodeLengthSymbols) c = WalkTree(c, CodeLengthSymbols, 0x80);
            FillBits(auxLengths_[c]);
            if (c <= 2) {
                int zeros = 1;
                if (c == 1) zeros = static_cast<int>(GetBits(4)) + 3;
                if (c == 2) zeros = static_cast<int>(GetBits(9)) + 20;
                // The array has one spare entry after the 510 lengths.
                if (i + zeros > LiteralSymbols + 1) throw ELZHBadDecodeTable();
                while (zeros-- > 0) literalLengths_[i++] = 0;
            } else {
                literalLengths_[i++] = static_cast<std::uint8_t>(c - 2);
            }
        }
        while (i < LiteralSymbols) literalLengths_[i++] = 0;
        BuildTable(LiteralSymbols, literalLengths_, LiteralTableBits, literalTable_);
    }

    // Builds the lookup table of a canonical code (codes of up to tablebits
    // bits resolve in one lookup) and the trees for the longer codes.
    void BuildTable(int nchar, const std::uint8_t* lengths, int tablebits, std::uint16_t* table) {
        std::uint16_t count[MaxCodeLength + 1] = {};
        std::uint16_t start[MaxCodeLength + 2] = {};
        std::uint16_t weight[MaxCodeLength + 1] = {};
        for (int s = 0; s < nchar; ++s) ++count[lengths[s]];

        std::uint32_t total = 0;
        for (int length = 1; length <= MaxCodeLength; ++length) {
            start[length] = static_cast<std::uint16_t>(total);
            total += static_cast<std::uint32_t>(count[length]) << (MaxCodeLength - length);
        }
        if (total != 0x10000) throw ELZHBadDecodeTable();

        const int jutBits = 16 - tablebits;
        for (int length = 1; length <= tablebits; ++length) {
            start[length] = static_cast<std::uint16_t>(start[length] >> jutBits);
            weight[length] = static_cast<std::uint16_t>(1u << (tablebits - length));
        }
        for (int length = tablebits + 1; length <= MaxCodeLength; ++length) {
            weight[length] = static_cast<std::uint16_t>(1u << (MaxCodeLength - length));
        }

        const unsigned firstLong = static_cast<std::uint16_t>(start[tablebits + 1] >> jutBits);
        if (firstLong != 0) std::fill(table + firstLong, table + (1u << tablebits), 0);

        int nextNode = nchar;
        for (int s = 0; s < nchar; ++s) {
            const int length = lengths[s];
            if (length == 0) continue;
            const unsigned code = start[length];
            if (length <= tablebits) {
                std::fill(table + code, table + code + weight[length], static_cast<std::uint16_t>(s));
            } else {
                std::uint16_t* place = &table[code >> jutBits];
                auto bits = static_cast<std::uint16_t>(code << tablebits);
                for (int extra = length - tablebits; extra > 0; --extra) {
                    if (*place == 0) {
                        treeLeft_[nextNode] = treeRight_[nextNode] = 0;
                        *place = static_cast<std::uint16_t>(nextNode++);
                    }
                    place = (bits & 0x8000) ? &treeRight_[*place] : &treeLeft_[*place];
                    bits = static_cast<std::uint16_t>(bits << 1);
                }
                *place = static_cast<std::uint16_t>(s);
            }
            start[length] = static_cast<std::uint16_t>(start[length] + weight[length]);
        }
    }

    ExpansionStream& stream_;

    std::uint8_t dictionary_[DictionarySize];
    std::uint16_t bitBuffer_ = 0;  // the next 16 bits, first bit at the top
    std::uint8_t subBits_ = 0;     // the last byte read; its low subBitCount_ bits are unused
    int subBitCount_ = 0;
    std::uint16_t blockRemaining_ = 0;  // symbols left in the current block

    std::uint8_t literalLengths_[LiteralSymbols + 1] = {};
    std::uint16_t literalTable_[1 << LiteralTableBits] = {};
    std::uint8_t auxLengths_[129] = {};
    std::uint16_t auxTable_[1 << AuxTableBits] = {};
    std::uint16_t treeLeft_[2 * LiteralSymbols] = {};
    std::uint16_t treeRight_[2 * LiteralSymbols] = {};
};

}  // namespace

void DecodeLH5(ExpansionStream& stream, std::int32_t count) {
    if (count <= 0) return;
    auto decoder = std::make_unique<LH5Decoder>(stream);
    decoder->Decode(count);
}

}  // namespace zuv::archive

#include "archive/lh5_decoder.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "archive/errors.h"
#include "archive/lh5_bit_reader.h"
#include "archive/lh5_format.h"
#include "archive/short_copy.h"

namespace zuv::archive {

namespace {

using namespace lh5;

constexpr int DictionaryMask = DictionarySize - 1;
constexpr int LiteralTableBits = 12;  // codes up to this long resolve in one lookup
constexpr int AuxTableBits = 8;
// Entries of the literal and position tables: the symbol (or tree node) in
// the low 10 bits, for a symbol its code length above them.
constexpr unsigned SymbolMask = 0x3FF;
constexpr int LengthShift = 10;

class LH5Decoder {
public:
    explicit LH5Decoder(ExpansionStream& stream) : stream_(stream), bits_(stream) {
        std::memset(dictionary_, ' ', sizeof dictionary_);
    }

    void Decode(std::int32_t count) {
        bits_.FillBits(16);
        // The state of the loop lives in locals: a byte the loop stores
        // might, for all the compiler knows, be the bit buffer or the write
        // position, and members would be loaded afresh for every symbol. The
        // block header readers use the members, brought up to date around
        // them.
        LH5BitReader bits = bits_;
        unsigned position = 0;
        // Signed: a final match may take it below zero.
        std::int32_t remaining = count;
        while (remaining > 0) {
            const int c = DecodeLiteral(bits);
            if (c <= 255) {
                position = PutLiteral(position, static_cast<std::uint8_t>(c));
                --remaining;
            } else {
                const int length = c - LengthBias;
                position = CopyMatch(position, DecodeDistance(bits), length);
                remaining -= length;
            }
        }
    }

private:
    // Stores a decoded byte at the write position and writes it; returns the
    // next write position.
    unsigned PutLiteral(unsigned position, std::uint8_t byte) {
        dictionary_[position] = byte;
        stream_.WriteExpandedByte(byte);
        return (position + 1) & DictionaryMask;
    }

    // Copies length bytes from distance + 1 bytes behind the write position,
    // each byte stored before the next is fetched, so a short distance
    // repeats the bytes the copy produces. Returns the next write position.
    unsigned CopyMatch(unsigned position, unsigned distance, int length) {
        const unsigned source = (position - distance - 1) & DictionaryMask;
        const unsigned end = position + static_cast<unsigned>(length);
        if (source + static_cast<unsigned>(length) > DictionarySize || end > DictionarySize) {
            // The source or the copy wraps around the end of the dictionary.
            for (int k = 0; k < length; ++k) {
                position = PutLiteral(position, dictionary_[(source + static_cast<unsigned>(k)) & DictionaryMask]);
            }
            return position;
        }
        std::uint8_t* to = dictionary_ + position;
        const auto size = static_cast<std::size_t>(length);
        if (source >= position || position - source >= size) {
            // The source never meets the bytes the copy stores before it
            // reads them. From exactly 8192 bytes back (source = position)
            // each byte is read just before it is stored over itself.
            if (size <= 16) {
                CopyShort(to, dictionary_ + source, size);
            } else {
                std::memmove(to, dictionary_ + source, size);
            }
        } else if (distance == 0) {
            std::memset(to, to[-1], size);
        } else {
            // The copy repeats the distance + 1 bytes before it: copied in
            // pieces that never overlap their source, each piece as long as
            // all the bytes before it.
            const std::size_t period = distance + 1;
            for (std::size_t done = 0; done < size;) {
                const std::size_t piece = std::min(done + period, size - done);
                std::memcpy(to + done, to - period, piece);
                done += piece;
            }
        }
        stream_.WriteExpandedBytes(to, length);
        return end & DictionaryMask;
    }

    int DecodeLiteral(LH5BitReader& bits) {
        if (blockRemaining_ == 0) {
            bits_ = bits;
            ReadBlockHeader();
            bits = bits_;
        }
        --blockRemaining_;
        const unsigned entry = literalTable_[bits.PeekBits(LiteralTableBits)];
        int j = static_cast<int>(entry & SymbolMask);
        if (j < LiteralSymbols) {
            bits.FillBits(static_cast<int>(entry >> LengthShift));
            return j;
        }
        bits.FillBits(LiteralTableBits);
        j = WalkTree(bits.BitBuffer(), j, LiteralSymbols, 0x8000);
        bits.FillBits(literalLengths_[j] - LiteralTableBits);
        return j;
    }

    unsigned DecodeDistance(LH5BitReader& bits) {
        const unsigned entry = auxTable_[bits.PeekBits(AuxTableBits)];
        int j = static_cast<int>(entry & SymbolMask);
        if (j < PositionSymbols) {
            bits.FillBits(static_cast<int>(entry >> LengthShift));
        } else {
            bits.FillBits(AuxTableBits);
            j = WalkTree(bits.BitBuffer(), j, PositionSymbols, 0x8000);
            bits.FillBits(auxLengths_[j] - AuxTableBits);
        }
        if (j == 0) return 0;
        return (1u << (j - 1)) + bits.GetBits(j - 1);
    }

    // Follows the tree from node j, one bit of the bit buffer per step from
    // mask downward, until it reaches a symbol.
    int WalkTree(unsigned bitBuffer, int j, int symbols, unsigned mask) const {
        do {
            j = (bitBuffer & mask) ? treeRight_[j] : treeLeft_[j];
            mask >>= 1;
        } while (j >= symbols);
        return j;
    }

    // Puts the code length of every symbol entry of a finished table into
    // the entry's top bits, so one lookup gives both. Node entries keep
    // their number alone.
    static void AttachLengths(std::uint16_t* table, int size, const std::uint8_t* lengths, int nchar) {
        for (int i = 0; i < size; ++i) {
            if (table[i] < nchar) table[i] = static_cast<std::uint16_t>(table[i] | lengths[table[i]] << LengthShift);
        }
    }

    [[gnu::noinline]] void ReadBlockHeader() {
        blockRemaining_ = static_cast<std::uint16_t>(bits_.GetBits(16));
        ReadAuxLengths(CodeLengthSymbols, CodeLengthCountBits, CodeLengthSpecial);
        ReadLiteralLengths();
        AttachLengths(literalTable_, 1 << LiteralTableBits, literalLengths_, LiteralSymbols);
        ReadAuxLengths(PositionSymbols, PositionCountBits, -1);
        AttachLengths(auxTable_, 1 << AuxTableBits, auxLengths_, PositionSymbols);
    }

    void ReadAuxLengths(int nn, int nbit, int special) {
        const int n = static_cast<int>(bits_.GetBits(nbit));
        if (n == 0) {
            const unsigned c = bits_.GetBits(nbit);
            if (c >= static_cast<unsigned>(nn)) throw ELZHBadDecodeTable();
            std::fill_n(auxLengths_, nn, 0);
            std::fill_n(auxTable_, 1 << AuxTableBits, static_cast<std::uint16_t>(c));
            return;
        }
        // A count above nn reads lengths that take no part in the table; the
        // array has room for the largest count and zero run.
        int i = 0;
        while (i < n) {
            const unsigned bitBuffer = bits_.BitBuffer();
            int c = static_cast<int>(bitBuffer >> 13);
            if (c == 7) {
                unsigned mask = 1u << 12;
                while (bitBuffer & mask) {
                    mask >>= 1;
                    ++c;
                }
            }
            if (c > MaxCodeLength) throw ELZHBadDecodeTable();
            bits_.FillBits(c < 7 ? 3 : c - 3);
            auxLengths_[i++] = static_cast<std::uint8_t>(c);
            if (i == special) {
                int zeros = static_cast<int>(bits_.GetBits(2));
                while (zeros-- > 0) auxLengths_[i++] = 0;
            }
        }
        while (i < nn) auxLengths_[i++] = 0;
        BuildTable(nn, auxLengths_, AuxTableBits, auxTable_);
    }

    void ReadLiteralLengths() {
        const int n = static_cast<int>(bits_.GetBits(LiteralCountBits));
        if (n == 0) {
            const unsigned c = bits_.GetBits(LiteralCountBits);
            if (c >= static_cast<unsigned>(LiteralSymbols)) throw ELZHBadDecodeTable();
            std::fill_n(literalLengths_, LiteralSymbols, 0);
            std::fill_n(literalTable_, 1 << LiteralTableBits, static_cast<std::uint16_t>(c));
            return;
        }
        int i = 0;
        while (i < n) {
            int c = auxTable_[bits_.PeekBits(AuxTableBits)];
            if (c >= CodeLengthSymbols) c = WalkTree(bits_.BitBuffer(), c, CodeLengthSymbols, 0x80);
            bits_.FillBits(auxLengths_[c]);
            if (c <= 2) {
                int zeros = 1;
                if (c == 1) zeros = static_cast<int>(bits_.GetBits(4)) + 3;
                if (c == 2) zeros = static_cast<int>(bits_.GetBits(9)) + 20;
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
    LH5BitReader bits_;

    std::uint8_t dictionary_[DictionarySize];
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
    if (count == 0) return;
    auto decoder = std::make_unique<LH5Decoder>(stream);
    decoder->Decode(count);
}

}  // namespace zuv::archive

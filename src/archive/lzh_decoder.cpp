#include "archive/lzh_decoder.h"

#include <cstring>
#include <memory>

#include "archive/lzh_tree.h"

namespace zuv::archive {

namespace {

constexpr int WindowSize = 4096;
constexpr int WindowMask = WindowSize - 1;
constexpr int LookAhead = 60;  // longest match

class LZHDecoder {
public:
    explicit LZHDecoder(ExpansionStream& stream) : stream_(stream) {
        // Positions 0..4035 start as spaces, which early matches may copy;
        // the rest is never read before it is written, spaces too for
        // good measure.
        std::memset(window_, ' ', sizeof window_);
    }

    void Decode(std::int32_t count) {
        std::uint32_t position = WindowSize - LookAhead;
        std::int32_t produced = 0;
        while (produced < count) {
            const int c = LZHDecodeSymbol();
            if (c < 256) {
                Put(position, static_cast<std::uint8_t>(c));
                ++produced;
                continue;
            }
            std::uint32_t source = (position - LZHDecodePosition() - 1) & WindowMask;
            for (int k = 0; k <= c - 254; ++k) {
                Put(position, window_[source]);
                source = (source + 1) & WindowMask;
                ++produced;
            }
        }
    }

private:
    void Put(std::uint32_t& position, std::uint8_t byte) {
        stream_.WriteExpandedByte(byte);
        window_[position] = byte;
        position = (position + 1) & WindowMask;
    }

    // Keeps at least 9 bits in the buffer; bytes past the end of the input
    // are zeros.
    void TopUp() {
        if (bitCount_ > 8) return;
        std::uint8_t byte = stream_.ReadCodedByte();
        if (stream_.EndOfInput()) byte = 0;
        bitBuffer_ = static_cast<std::uint16_t>(bitBuffer_ | (byte << (8 - bitCount_)));
        bitCount_ += 8;
    }

    int LZHReadBit() {
        TopUp();
        const int bit = bitBuffer_ >> 15;
        bitBuffer_ = static_cast<std::uint16_t>(bitBuffer_ << 1);
        --bitCount_;
        return bit;
    }

    int LZHReadByte() { return LZHReadBits(8); }

    int LZHReadBits(int n) {
        TopUp();
        const int bits = bitBuffer_ >> (16 - n);
        bitBuffer_ = static_cast<std::uint16_t>(bitBuffer_ << n);
        bitCount_ -= n;
        return bits;
    }

    int LZHDecodeSymbol() {
        int c = tree_.Child[LZHTree::Root];
        while (c < LZHTree::Nodes) c = tree_.Child[c + LZHReadBit()];
        const int symbol = c - LZHTree::Nodes;
        tree_.LZHUpdateTree(symbol);
        return symbol;
    }

    // The upper six bits of a position come from a fixed prefix code read
    // through one table lookup of the next eight bits; six plain bits follow.
    std::uint32_t LZHDecodePosition() {
        const int b = LZHReadByte();
        const int upper = PositionUpper[b];
        const int length = PositionLength[b];
        const int rest = LZHReadBits(length - 2);
        return static_cast<std::uint32_t>(upper * 64 + (((b << (length - 2)) | rest) & 0x3F));
    }

    ExpansionStream& stream_;
    LZHTree tree_;
    std::uint8_t window_[WindowSize];
    std::uint16_t bitBuffer_ = 0;  // unread bits at the top
    int bitCount_ = 0;
};

}  // namespace

void DecodeLZH(ExpansionStream& stream, std::int32_t count) {
    if (count <= 0) return;
    auto decoder = std::make_unique<LZHDecoder>(stream);
    decoder->Decode(count);
}

}  // namespace zuv::archive

#include "archive/rle_encoder.h"

#include <algorithm>
#include <memory>

#include "archive/rle_decoder.h"

namespace zuv::archive {

namespace {

constexpr std::size_t MaxRunCopies = 254;      // a run item's n is at most 255
constexpr std::size_t PieceSize = 64 * 1024;   // bytes read, and written, at a time

// Mirrors the decoder's state: the byte a run item would repeat.
class RLEWriter {
public:
    explicit RLEWriter(ByteSink& out) : out_(out), bytes_(new std::uint8_t[PieceSize]) {}

    // Codes count copies of b.
    void Put(std::uint8_t b, std::size_t count) {
        const std::size_t singleCost = b == EscapeByte ? 2 : 1;  // bytes per single copy
        while (count > 0) {
            // An item takes at most two bytes.
            if (used_ > PieceSize - 2) Flush();
            if (previous_ == b && count * singleCost > 2) {
                const std::size_t copies = std::min(count, MaxRunCopies);
                bytes_[used_++] = EscapeByte;
                bytes_[used_++] = static_cast<std::uint8_t>(copies + 1);
                count -= copies;
                previous_ = EscapeByte;
            } else {
                bytes_[used_++] = b;
                if (b == EscapeByte) bytes_[used_++] = 0;
                --count;
                previous_ = b;
            }
        }
    }

    void Flush() {
        if (used_ > 0) out_.Put({bytes_.get(), used_});
        used_ = 0;
    }

private:
    ByteSink& out_;
    std::unique_ptr<std::uint8_t[]> bytes_;  // coded, the first used_ not yet handed over
    std::size_t used_ = 0;
    std::uint8_t previous_ = 0;  // the decoder starts every member with 0
};

}  // namespace

void EncodeRLE(ByteSource& input, ByteSink& out) {
    RLEWriter writer(out);
    const std::unique_ptr<std::uint8_t[]> piece(new std::uint8_t[PieceSize]);
    // A run is coded once it has ended, so that one reaching across pieces
    // is coded as if the input were whole.
    std::uint8_t runByte = 0;
    std::size_t runLength = 0;
    for (std::size_t got; (got = input.Read(piece.get(), PieceSize)) > 0;) {
        for (std::size_t i = 0; i < got;) {
            const std::uint8_t b = piece[i];
            std::size_t end = i + 1;
            while (end < got && piece[end] == b) ++end;
            if (runLength > 0 && b != runByte) {
                writer.Put(runByte, runLength);
                runLength = 0;
            }
            runByte = b;
            runLength += end - i;
            i = end;
        }
    }
    if (runLength > 0) writer.Put(runByte, runLength);
    writer.Flush();
}

std::vector<std::uint8_t> EncodeRLE(std::span<const std::uint8_t> data) {
    return CodeWhole(data, [](ByteSource& source, ByteSink& sink) { EncodeRLE(source, sink); });
}

}  // namespace zuv::archive

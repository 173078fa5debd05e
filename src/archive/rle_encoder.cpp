#include "archive/rle_encoder.h"

#include <algorithm>

#include "archive/rle_decoder.h"

namespace zuv::archive {

namespace {

constexpr std::size_t MaxRunCopies = 254;  // a run item's n is at most 255

// Mirrors the decoder's state: the byte a run item would repeat.
class RLEWriter {
public:
    explicit RLEWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    // Codes count copies of b.
    void Put(std::uint8_t b, std::size_t count) {
        const std::size_t singleCost = b == EscapeByte ? 2 : 1;  // bytes per single copy
        while (count > 0) {
            if (previous_ == b && count * singleCost > 2) {
                const std::size_t copies = std::min(count, MaxRunCopies);
                out_.push_back(EscapeByte);
                out_.push_back(static_cast<std::uint8_t>(copies + 1));
                count -= copies;
                previous_ = EscapeByte;
            } else {
                out_.push_back(b);
                if (b == EscapeByte) out_.push_back(0);
                --count;
                previous_ = b;
            }
        }
    }

private:
    std::vector<std::uint8_t>& out_;
    std::uint8_t previous_ = 0;  // the decoder starts every member with 0
};

}  // namespace

std::vector<std::uint8_t> EncodeRLE(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> out;
    out.reserve(data.size() + data.size() / 8 + 16);
    RLEWriter writer(out);
    std::size_t i = 0;
    while (i < data.size()) {
        const std::uint8_t b = data[i];
        std::size_t end = i + 1;
        while (end < data.size() && data[end] == b) ++end;
        writer.Put(b, end - i);
        i = end;
    }
    return out;
}

}  // namespace zuv::archive

#include "archive/rle_decoder.h"

namespace zuv::archive {

void DecodeRLE(ExpansionStream& stream) {
    std::uint8_t previous = 0;
    for (;;) {
        const std::uint8_t b = stream.ReadCodedByte();
        if (stream.EndOfInput()) return;
        if (b != EscapeByte) {
            stream.WriteExpandedByte(b);
        } else {
            // The count is read without looking at EndOfInput: a member that
            // ends on the escape reads 0 and so ends with one 0x94.
            const std::uint8_t n = stream.ReadCodedByte();
            if (n == 0) {
                stream.WriteExpandedByte(EscapeByte);
            } else {
                for (int i = 1; i < n; ++i) stream.WriteExpandedByte(previous);
            }
        }
        // The item's first byte, so after a run or an escaped escape the
        // byte to repeat is 0x94.
        previous = b;
    }
}

}  // namespace zuv::archive

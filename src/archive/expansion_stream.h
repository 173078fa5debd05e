// The harness every coded member passes through: the decoders pull coded
// bytes one at a time from an 8 KiB input buffer and push decoded bytes one
// at a time into an 8 KiB output buffer. On the way the stream undoes the
// key scrambling, sums the output for the checksum, reports progress once
// per input chunk (the handler may stop the member) and yields the
// processor between chunks.
//
// The per-byte calls are inline and touch only the buffers; the streams are
// reached in blocks of up to 8192 bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "archive/compression_method.h"
#include "sys/stream.h"
#include "sys/system.h"

namespace zuv::archive {

// TShowProgressEvent: the percentage of the member's coded bytes read so
// far; a handler that sets it to -1 stops the member.
using ShowProgressEvent = std::function<void(std::int32_t& PercentageDone)>;

// The progress figure: done × 100 div total while that cannot overflow,
// done div (total div 100) beyond.
std::int32_t Percentage(std::int32_t done, std::int32_t total);

class ExpansionStream {
public:
    static constexpr std::int32_t BufferSize = 8192;  // bytes, each direction

    // descramble: the member is locked at level 2 and a key is given; the
    // coded bytes are then XORed with the key's bytes, low byte first.
    ExpansionStream(sys::System& system, sys::Stream& archive, sys::Stream& target,
                    std::int32_t compressedSize, std::int32_t key, bool descramble,
                    const ShowProgressEvent& progress);
    ExpansionStream(const ExpansionStream&) = delete;
    ExpansionStream& operator=(const ExpansionStream&) = delete;

    // The member's next coded byte, descrambled; 0 with EndOfInput raised
    // when there is no more input or the progress handler stopped it.
    std::uint8_t ReadCodedByte() {
        if (inputPosition_ < inputEnd_) return input_[inputPosition_++];
        return Refill();
    }

    // Raised at every refill, lowered again when the refill delivered bytes
    // and was not stopped. Bytes still in the buffer after a stop are
    // delivered with it raised.
    bool EndOfInput() const { return endOfInput_; }

    void WriteExpandedByte(std::uint8_t byte) {
        if (outputCount_ == BufferSize) WriteFullBuffer();
        output_[outputCount_++] = byte;
    }

    // XORs b with the next key byte and advances the key index.
    std::uint8_t MixKeyByte(std::uint8_t b) {
        b ^= keyBytes_[keyIndex_];
        keyIndex_ = static_cast<std::int16_t>((keyIndex_ + 1) % 4);
        return b;
    }

    // Writes what the output buffer still holds and returns the 32-bit sum
    // of every decoded byte: the member's computed checksum.
    std::uint32_t Finish();

private:
    std::uint8_t Refill();
    void WriteFullBuffer();
    void AddToSum(std::int32_t count);

    sys::System& system_;
    sys::Stream& archive_;
    sys::Stream& target_;
    const ShowProgressEvent& progress_;

    std::unique_ptr<std::uint8_t[]> input_;
    std::int32_t inputPosition_ = 0;
    std::int32_t inputEnd_ = 0;
    std::int32_t chunkSize_ = BufferSize;  // only shrinks within a member
    std::int32_t inputRemaining_;          // coded bytes not yet read from the archive
    std::int32_t bytesRead_ = 0;           // coded bytes read so far
    bool endOfInput_ = false;

    std::unique_ptr<std::uint8_t[]> output_;
    std::int32_t outputCount_ = 0;
    std::uint32_t outputSum_ = 0;  // of the bytes already written out

    std::uint8_t keyBytes_[4];
    std::int16_t keyIndex_ = 0;
    bool descramble_;
};

// Decodes one member with the decoder of its method and returns the computed
// checksum. coNone and coCustom are not coded members and are not accepted.
std::uint32_t ExpandStream(sys::System& system, sys::Stream& target, sys::Stream& archive,
                           std::int32_t compressedSize, std::int32_t expandedSize,
                           TCompressionMethod method, std::int32_t key, bool descramble,
                           const ShowProgressEvent& progress);

}  // namespace zuv::archive

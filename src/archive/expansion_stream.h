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

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "archive/compression_method.h"
#include "archive/short_copy.h"
#include "sys/stream.h"
#include "sys/system.h"

namespace zuv::archive {

// TShowProgressEvent: the percentage of the member's coded bytes read so
// far; a handler that sets it to -1 stops the member.
using ShowProgressEvent = std::function<void(std::int32_t& PercentageDone)>;

// The progress figure: done × 100 div total up to a total of 100000,
// done div (total div 100) beyond.
std::int32_t Percentage(std::int32_t done, std::int32_t total);

class ExpansionStream {
public:
    static constexpr std::int32_t BufferSize = 8192;  // bytes, each direction

    // descramble: the member is locked at level 2; with a non-zero key the
    // coded bytes are then XORed with the key's bytes, low byte first. The
    // progress handler is copied: the one in force when the member starts
    // serves the whole member.
    ExpansionStream(sys::System& system, sys::Stream& archive, sys::Stream& target,
                    std::int32_t compressedSize, std::int32_t key, bool descramble,
                    const ShowProgressEvent& progress);
    ExpansionStream(const ExpansionStream&) = delete;
    ExpansionStream& operator=(const ExpansionStream&) = delete;

    // The member's next coded byte, descrambled; 0 with EndOfInput raised
    // when there is no more input or the progress handler stopped it.
    std::uint8_t ReadCodedByte() {
        if (inputNext_ != inputEnd_) return *inputNext_++;
        return Refill();
    }

    // Raised at every refill, lowered again when the refill delivered bytes
    // and was not stopped. Bytes still in the buffer after a stop are
    // delivered with it raised.
    bool EndOfInput() const { return endOfInput_; }

    // The coded bytes of the current chunk not yet read, already
    // descrambled, for decoders that read ahead. Taking n of them with
    // SkipInput is the same as n calls of ReadCodedByte, none of which
    // refills; looking at them has no effect at all.
    const std::uint8_t* BufferedInput() const { return inputNext_; }
    std::int32_t BufferedInputSize() const { return static_cast<std::int32_t>(inputEnd_ - inputNext_); }
    void SkipInput(std::int32_t count) { inputNext_ += count; }

    void WriteExpandedByte(std::uint8_t byte) {
        if (outputNext_ == outputEnd_) WriteFullBuffer();
        *outputNext_++ = byte;
    }

    // The same as count calls of WriteExpandedByte, copied in runs.
    void WriteExpandedBytes(const std::uint8_t* bytes, std::int32_t count) {
        if (count <= outputEnd_ - outputNext_) {
            if (count <= 16) {
                CopyShort(outputNext_, bytes, static_cast<std::size_t>(count));
            } else {
                std::memcpy(outputNext_, bytes, static_cast<std::size_t>(count));
            }
            outputNext_ += count;
        } else {
            WriteExpandedRun(bytes, count);
        }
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
    void WriteExpandedRun(const std::uint8_t* bytes, std::int32_t count);
    // Sums and writes the buffered output, then empties the buffer.
    void Flush();

    sys::System& system_;
    sys::Stream& archive_;
    sys::Stream& target_;
    const ShowProgressEvent progress_;

    std::unique_ptr<std::uint8_t[]> input_;
    const std::uint8_t* inputNext_;  // next byte to deliver
    const std::uint8_t* inputEnd_;   // end of the bytes of the last chunk
    std::int32_t chunkSize_ = BufferSize;  // only shrinks within a member
    std::int32_t inputRemaining_;          // coded bytes not yet read from the archive
    std::int32_t bytesRead_ = 0;           // coded bytes read so far
    bool endOfInput_ = false;

    std::unique_ptr<std::uint8_t[]> output_;
    std::uint8_t* outputNext_;       // where the next decoded byte goes
    std::uint8_t* const outputEnd_;  // output_ + BufferSize
    std::uint32_t outputSum_ = 0;    // of the bytes already flushed

    std::array<std::uint8_t, 4> keyBytes_;
    std::int16_t keyIndex_ = 0;
    const bool descramble_;
};

// Decodes one member with the decoder of its method and returns the computed
// checksum. coNone and coCustom are not coded members and are not accepted.
std::uint32_t ExpandStream(sys::System& system, sys::Stream& target, sys::Stream& archive,
                           std::int32_t compressedSize, std::int32_t expandedSize,
                           TCompressionMethod method, std::int32_t key, bool descramble,
                           const ShowProgressEvent& progress);

}  // namespace zuv::archive

/*
 * Moves one coded member from archive to target around the decoder its method selects. The decoder
 * drives the work: a read from an empty input buffer leads to Refill, and a write to a full output
 * buffer leads to Flush. Key position, remaining input and running sum live in the stream object,
 * so each member needs a new one. Finish comes last, because the sum covers only flushed bytes.
 */
#include "archive/expansion_stream.h"

#include <algorithm>
#include <span>

#include "archive/checksum.h"
#include "archive/key_scrambling.h"
#include "archive/lh5_decoder.h"
#include "archive/lzh_decoder.h"
#include "archive/rle_decoder.h"
#include "sys/exception.h"

namespace zuv::archive {

// Up to 100000 the product stays within 10000000, far inside 32 bits. Beyond that the total is
// divided first, which costs a little precision: 50000 of 100099 gives 50000 / 1000 = 50.
std::int32_t Percentage(std::int32_t done, std::int32_t total) {
    if (total <= 100000) return total == 0 ? 0 : done * 100 / total;
    return done / (total / 100);
}

ExpansionStream::ExpansionStream(sys::System& system, sys::Stream& archive, sys::Stream& target,
                                 std::int32_t compressedSize, std::int32_t key, bool descramble,
                                 const ShowProgressEvent& progress)
    : system_(system),
      archive_(archive),
      target_(target),
      progress_(progress),
      input_(new std::uint8_t[BufferSize]),
      inputNext_(input_.get()),
      inputEnd_(input_.get()),
      inputRemaining_(compressedSize > 0 ? compressedSize : 0),
      output_(new std::uint8_t[BufferSize]),
      outputNext_(output_.get()),
      outputEnd_(output_.get() + BufferSize),
      keyBytes_(KeyBytes(key)),
      descramble_(descramble && key != 0) {}

std::uint8_t ExpansionStream::Refill() {
    // Raised first so that every early return leaves it raised; only a complete refill lowers it.
    endOfInput_ = true;
    if (inputRemaining_ == 0) return 0;
    // For 10000 coded bytes the chunks are at most 8192 and then 1808, so the read never runs into
    // what follows the member.
    if (chunkSize_ > inputRemaining_) chunkSize_ = inputRemaining_;
    const auto count =
        static_cast<std::int32_t>(archive_.Read(input_.get(), static_cast<std::size_t>(chunkSize_)));
    inputRemaining_ -= count;
    if (count == 0) return 0;
    // Every buffered byte is delivered in order, so descrambling the chunk
    // at once gives each byte the key byte it would get when read.
    if (descramble_) {
        for (std::int32_t i = 0; i < count; ++i) input_[i] = MixKeyByte(input_[i]);
    }
    inputNext_ = input_.get();
    inputEnd_ = input_.get() + count;
    if (progress_) {
        bytesRead_ += count;
        // The sum of both counts stays at the member's coded size, so the total is the same for
        // each chunk.
        std::int32_t percentage = Percentage(bytesRead_, bytesRead_ + inputRemaining_);
        progress_(percentage);
        // Stopped: the chunk stays buffered and is still delivered, but the
        // decoder sees the end of the input now.
        if (percentage == -1) return 0;
    }
    system_.YieldProcessor();
    endOfInput_ = false;
    return *inputNext_++;
}

void ExpansionStream::Flush() {
    const std::span<const std::uint8_t> pending(output_.get(), outputNext_);
    outputSum_ += ByteSum(pending);
    target_.WriteAll(pending.data(), pending.size());
    outputNext_ = output_.get();
}

void ExpansionStream::WriteFullBuffer() {
    system_.YieldProcessor();
    Flush();
}

void ExpansionStream::WriteExpandedRun(const std::uint8_t* bytes, std::int32_t count) {
    // A full buffer is written only when the next byte arrives, so a run
    // that ends exactly at the end of the buffer leaves it full.
    while (count > 0) {
        if (outputNext_ == outputEnd_) WriteFullBuffer();
        // At least 1, since a full buffer has just been emptied. With 30 bytes free, a run of 100
        // is copied as 30, then 70.
        const auto n = std::min(count, static_cast<std::int32_t>(outputEnd_ - outputNext_));
        std::memcpy(outputNext_, bytes, static_cast<std::size_t>(n));
        outputNext_ += n;
        bytes += n;
        count -= n;
    }
}

std::uint32_t ExpansionStream::Finish() {
    // If a decoder throws, this is not reached and the buffered output stays unwritten.
    if (outputNext_ != output_.get()) Flush();
    return outputSum_;
}

std::uint32_t ExpandStream(sys::System& system, sys::Stream& target, sys::Stream& archive,
                           std::int32_t compressedSize, std::int32_t expandedSize,
                           TCompressionMethod method, std::int32_t key, bool descramble,
                           const ShowProgressEvent& progress) {
    ExpansionStream stream(system, archive, target, compressedSize, key, descramble, progress);
    switch (method) {
        case coRLE:
            DecodeRLE(stream);
            break;
        case coLZH:
            DecodeLZH(stream, expandedSize);
            break;
        case coLZH5:
            DecodeLH5(stream, expandedSize);
            break;
        default:
            throw Fault("ExpandStream: not a coded method");
    }
    return stream.Finish();
}

}  // namespace zuv::archive

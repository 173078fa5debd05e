#include "archive/expansion_stream.h"

#include <stdexcept>

#include "archive/lh5_decoder.h"
#include "archive/lzh_decoder.h"
#include "archive/rle_decoder.h"

namespace zuv::archive {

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
      inputRemaining_(compressedSize > 0 ? compressedSize : 0),
      output_(new std::uint8_t[BufferSize]),
      descramble_(descramble && key != 0) {
    const auto k = static_cast<std::uint32_t>(key);
    for (int i = 0; i < 4; ++i) keyBytes_[i] = static_cast<std::uint8_t>(k >> (8 * i));
}

std::uint8_t ExpansionStream::Refill() {
    endOfInput_ = true;
    if (inputRemaining_ == 0) return 0;
    if (chunkSize_ > inputRemaining_) chunkSize_ = inputRemaining_;
    const auto count = static_cast<std::int32_t>(archive_.Read(input_.get(), static_cast<std::size_t>(chunkSize_)));
    inputRemaining_ -= count;
    if (count == 0) return 0;
    // Every buffered byte is delivered in order, so descrambling the chunk
    // at once gives each byte the key byte it would get when read.
    if (descramble_) {
        for (std::int32_t i = 0; i < count; ++i) input_[i] = MixKeyByte(input_[i]);
    }
    inputPosition_ = 0;
    inputEnd_ = count;
    if (progress_) {
        bytesRead_ += count;
        std::int32_t percentage = Percentage(bytesRead_, bytesRead_ + inputRemaining_);
        progress_(percentage);
        if (percentage == -1) return 0;
    }
    system_.YieldProcessor();
    endOfInput_ = false;
    return input_[inputPosition_++];
}

void ExpansionStream::AddToSum(std::int32_t count) {
    std::uint32_t sum = 0;
    for (std::int32_t i = 0; i < count; ++i) sum += output_[i];
    outputSum_ += sum;
}

void ExpansionStream::WriteFullBuffer() {
    system_.YieldProcessor();
    AddToSum(BufferSize);
    target_.WriteAll(output_.get(), BufferSize);
    outputCount_ = 0;
}

std::uint32_t ExpansionStream::Finish() {
    if (outputCount_ > 0) {
        AddToSum(outputCount_);
        target_.WriteAll(output_.get(), static_cast<std::size_t>(outputCount_));
        outputCount_ = 0;
    }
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
            throw std::invalid_argument("ExpandStream: not a coded method");
    }
    return stream.Finish();
}

}  // namespace zuv::archive

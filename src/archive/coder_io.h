// The two ends of a member coder: it pulls the member's bytes from a
// ByteSource a piece at a time and pushes its coded bytes into a ByteSink,
// so that a member of any size passes through a coder in fixed memory.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace zuv::archive {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Copies up to count bytes into buffer; returns how many, 0 only at the
    // end of the input.
    virtual std::size_t Read(std::uint8_t* buffer, std::size_t count) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Put(std::span<const std::uint8_t> bytes) = 0;
};

// Reads until buffer is full or the input ends; returns how many arrived.
inline std::size_t ReadFull(ByteSource& source, std::uint8_t* buffer, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count) {
        const std::size_t got = source.Read(buffer + filled, count - filled);
        if (got == 0) break;
        filled += got;
    }
    return filled;
}

class SpanSource final : public ByteSource {
public:
    explicit SpanSource(std::span<const std::uint8_t> bytes) : rest_(bytes) {}
    std::size_t Read(std::uint8_t* buffer, std::size_t count) override {
        const std::size_t n = std::min(count, rest_.size());
        if (n > 0) std::memcpy(buffer, rest_.data(), n);
        rest_ = rest_.subspan(n);
        return n;
    }

private:
    std::span<const std::uint8_t> rest_;
};

class VectorSink final : public ByteSink {
public:
    void Put(std::span<const std::uint8_t> bytes) override { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A streamed coder run over a whole input in memory, for the callers that
// have it whole (the tests, benchmarks and fuzzers).
template <typename Coder>
std::vector<std::uint8_t> CodeWhole(std::span<const std::uint8_t> input, Coder coder) {
    SpanSource source(input);
    VectorSink sink;
    coder(source, sink);
    return std::move(sink.Bytes());
}

}  // namespace zuv::archive

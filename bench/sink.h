// A target stream that keeps nothing, so a decoder benchmark measures the
// decoder and not the growth of an output buffer.
#pragma once

#include "sys/stream.h"

namespace zuv::bench {

class Sink final : public sys::Stream {
public:
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void*, std::size_t count) override {
        written_ += count;
        return count;
    }
    std::int64_t Seek(std::int64_t, sys::SeekOrigin) override { return static_cast<std::int64_t>(written_); }
    std::int64_t Size() override { return static_cast<std::int64_t>(written_); }

    std::size_t Written() const { return written_; }

private:
    std::size_t written_ = 0;
};

}  // namespace zuv::bench

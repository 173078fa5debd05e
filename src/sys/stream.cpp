/*
 * Builds the all-or-throw calls on the virtual Read and Write, and gives the in-memory stream one
 * position that reading, writing and seeking share.
 */
#include "sys/stream.h"

#include <algorithm>
#include <cstring>

#include "sys/exception.h"

namespace zuv::sys {

void Stream::ReadExact(void* buffer, std::size_t count) {
    if (Read(buffer, count) != count) throw EReadError("Stream read error");
}

void Stream::WriteAll(const void* buffer, std::size_t count) {
    if (Write(buffer, count) != count) throw EWriteError("Stream write error");
}

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
    // Seek may leave the position beyond the end; this check keeps the subtraction below from
    // wrapping around.
    if (position_ >= bytes_.size()) return 0;
    const std::size_t n = std::min(count, bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t MemoryStream::Write(const void* buffer, std::size_t count) {
    if (count == 0) return 0;
    // Growing fills any gap with zeros: 2 bytes written at position 5 of a 3-byte buffer make it 7
    // long, with bytes 3 and 4 zero.
    if (position_ + count > bytes_.size()) bytes_.resize(position_ + count);
    std::memcpy(bytes_.data() + position_, buffer, count);
    position_ += count;
    return count;
}

std::int64_t MemoryStream::Seek(std::int64_t offset, SeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current) base = static_cast<std::int64_t>(position_);
    if (origin == SeekOrigin::End) base = static_cast<std::int64_t>(bytes_.size());
    const std::int64_t target = base + offset;
    if (target < 0) return -1;
    position_ = static_cast<std::size_t>(target);
    return target;
}

}  // namespace zuv::sys

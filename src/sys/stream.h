// Byte streams: the common face of open files and in-memory buffers, so the
// archive code reads and writes both the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zuv::sys {

enum class SeekOrigin { Begin, Current, End };

class Stream {
public:
    virtual ~Stream() = default;

    // Reads up to count bytes; returns how many arrived (0 at the end).
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes count bytes; returns how many were accepted (fewer when the
    // medium is full or the write failed).
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Returns the new position, or -1 when the seek failed.
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual std::int64_t Size() = 0;

    std::int64_t Position() { return Seek(0, SeekOrigin::Current); }

    // Read exactly count bytes or throw EReadError; write all or throw
    // EWriteError.
    void ReadExact(void* buffer, std::size_t count);
    void WriteAll(const void* buffer, std::size_t count);
};

class MemoryStream final : public Stream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace zuv::sys

// An open file read and written in large blocks. The archive and segment
// code works in pieces of a few kilobytes; handing each piece to the
// operating system costs a call per piece, which for stored data dominates
// the copy itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "sys/system.h"

namespace zuv::sys {

class BufferedFile final : public File {
public:
    static constexpr std::size_t DefaultCapacity = 64 * 1024;

    explicit BufferedFile(std::unique_ptr<File> file, std::size_t capacity = DefaultCapacity);
    // Writes what is still pending; a failure there goes unnoticed, so a
    // writer that cares calls Flush first.
    ~BufferedFile() override;
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    // Accepts the bytes into the buffer; once a block could not be written
    // out, accepts nothing more.
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override;
    bool SetLastWriteTime(std::uint32_t dosDateTime) override;

    // Writes the pending bytes; false when not all of them, or not all
    // bytes accepted earlier, reached the file.
    bool Flush();
    // Flush, or throw EWriteError.
    void FlushAll();

private:
    // Moves the underlying position back to where the reader stands and
    // forgets the bytes read ahead.
    bool DropReadAhead();
    std::size_t Unread() const { return readEnd_ - readStart_; }

    // The buffer, allocated when first needed: a file only ever read or
    // written in large pieces never touches it.
    std::uint8_t* Buffer();

    std::unique_ptr<File> file_;
    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t readStart_ = 0;  // the unread bytes read ahead: [readStart_, readEnd_)
    std::size_t readEnd_ = 0;
    std::size_t pending_ = 0;  // bytes accepted and not yet written
    bool writeFailed_ = false;
};

}  // namespace zuv::sys

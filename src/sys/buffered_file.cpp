/*
 * Puts one block of memory between small reads and writes and the wrapped file. The block serves
 * one direction at a time: it holds either bytes read ahead or bytes waiting to be written, so
 * Read first flushes pending bytes and Write first gives back what was read ahead. Seeking, asking
 * the size and setting the time flush as well, so the wrapped file is up to date by then. A failed
 * write-out of the block is remembered and makes later flushes fail too.
 */
#include "sys/buffered_file.h"

#include <algorithm>
#include <cstring>

#include "sys/exception.h"

namespace zuv::sys {

BufferedFile::BufferedFile(std::unique_ptr<File> file, std::size_t capacity)
    : file_(std::move(file)), capacity_(std::max<std::size_t>(capacity, 1)) {}

BufferedFile::~BufferedFile() { Flush(); }

std::uint8_t* BufferedFile::Buffer() {
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
    return buffer_.get();
}

std::size_t BufferedFile::Read(void* buffer, std::size_t count) {
    if (pending_ > 0 && !Flush()) return 0;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        if (Unread() == 0) {
            // A request as large as the buffer gains nothing from it.
            if (count - done >= capacity_) return done + file_->Read(out + done, count - done);
            readStart_ = 0;
            readEnd_ = file_->Read(Buffer(), capacity_);
            if (readEnd_ == 0) break;
        }
        const std::size_t n = std::min(count - done, Unread());
        std::memcpy(out + done, Buffer() + readStart_, n);
        readStart_ += n;
        done += n;
    }
    return done;
}

std::size_t BufferedFile::Write(const void* buffer, std::size_t count) {
    if (writeFailed_ || !DropReadAhead()) return 0;
    if (pending_ + count > capacity_ && !Flush()) return 0;
    // Any pending byte would have forced the flush above, since count alone fills the block, so
    // this direct write cannot overtake earlier bytes.
    if (count >= capacity_) return file_->Write(buffer, count);
    std::memcpy(Buffer() + pending_, buffer, count);
    pending_ += count;
    return count;
}

bool BufferedFile::Flush() {
    if (pending_ > 0) {
        if (file_->Write(Buffer(), pending_) != pending_) writeFailed_ = true;
        // The block is forgotten even after a failure; otherwise the destructor would write its
        // first part a second time.
        pending_ = 0;
    }
    return !writeFailed_;
}

void BufferedFile::FlushAll() {
    if (!Flush()) throw EWriteError("Stream write error");
}

bool BufferedFile::DropReadAhead() {
    const std::size_t unread = Unread();
    readStart_ = readEnd_ = 0;
    // After 65536 bytes read ahead and 1000 handed out, the file stands 64536 bytes too far and is
    // moved back by that much.
    return unread == 0 || file_->Seek(-static_cast<std::int64_t>(unread), SeekOrigin::Current) >= 0;
}

std::int64_t BufferedFile::Seek(std::int64_t offset, SeekOrigin origin) {
    if (!Flush()) return -1;
    // Asking where the reader stands keeps what was read ahead.
    if (origin == SeekOrigin::Current && offset == 0) {
        const std::int64_t position = file_->Seek(0, SeekOrigin::Current);
        return position < 0 ? -1 : position - static_cast<std::int64_t>(Unread());
    }
    // From the reader's own position, so a refused seek leaves it there.
    if (!DropReadAhead()) return -1;
    return file_->Seek(offset, origin);
}

std::int64_t BufferedFile::Size() {
    if (!Flush()) return -1;
    return file_->Size();
}

bool BufferedFile::SetLastWriteTime(std::uint32_t dosDateTime) {
    // Pending bytes written afterwards would move the time again.
    return Flush() && file_->SetLastWriteTime(dosDateTime);
}

}  // namespace zuv::sys

/*
 * Moves bytes between a caller's buffer and file content that several open files may share, each
 * with its own position. A handle is listed in the content from construction to destruction. Read
 * and Write check the access mode, then the faults set on the machine for this path, and only then
 * touch the bytes; growth is charged to the machine's free space. The machine is held by reference
 * and must outlive the file.
 */
#include "sys/memory/memory_file.h"

#include <algorithm>
#include <cstring>

#include "sys/dos_time.h"
#include "sys/memory/memory_system.h"

namespace zuv::sys {

MemoryFile::MemoryFile(MemorySystem& machine, std::shared_ptr<FileContent> content, std::string path,
                       FileAccess access, FileShare share)
    : machine_(machine), content_(std::move(content)), path_(std::move(path)), access_(access) {
    // List iterators stay valid while other opens come and go, so the destructor can erase exactly
    // this entry.
    handle_ = content_->handles.insert(content_->handles.end(), OpenHandle{access, share});
}

MemoryFile::~MemoryFile() { content_->handles.erase(handle_); }

std::size_t MemoryFile::Read(void* buffer, std::size_t count) {
    if (access_ == FileAccess::Write) {
        machine_.Fail(Error::AccessDenied);
        return 0;
    }
    const auto& bytes = content_->bytes;
    std::size_t end = bytes.size();
    for (const Fault fault : {Fault::Read, Fault::EarlyEnd}) {
        const auto offset = machine_.FaultOffset(fault, path_);
        if (!offset || *offset >= end) continue;
        // Each fault can only pull the end closer. With 10 bytes and a fault at 4, a read of 8
        // from the start returns 4 bytes.
        end = static_cast<std::size_t>(*offset);
        // The fault strikes at the read that reaches it: the bytes before
        // it arrive, the next read meets it.
        if (position_ >= end && machine_.TakeFault(fault, path_) && fault == Fault::EarlyEnd) {
            // An early end has to look like a real end of file: no bytes and no error.
            machine_.lastError_ = Error::None;
        }
    }
    // Seek may have gone past the end; without this test the subtraction below would wrap.
    if (position_ >= end) return 0;
    const std::size_t n = std::min(count, end - position_);
    std::memcpy(buffer, bytes.data() + position_, n);
    position_ += n;
    return n;
}

std::size_t MemoryFile::Write(const void* buffer, std::size_t count) {
    if (access_ == FileAccess::Read) {
        machine_.Fail(Error::AccessDenied);
        return 0;
    }
    if (count == 0) return 0;
    if (const auto offset = machine_.FaultOffset(Fault::Write, path_); offset && *offset < position_ + count) {
        // A short write: what fits before the fault is taken.
        const std::size_t taken = *offset > position_ ? static_cast<std::size_t>(*offset - position_) : 0;
        // The inner call ends exactly at the fault's offset, so it does not meet the fault again:
        // at position 10 with count 20 and a fault at 25, it writes 15 bytes.
        const std::size_t done = taken > 0 ? Write(buffer, taken) : 0;
        machine_.TakeFault(Fault::Write, path_);
        return done;
    }
    auto& bytes = content_->bytes;
    const std::size_t end = position_ + count;
    if (end > bytes.size()) {
        // A gap left by Seek counts as growth and is filled with zeros: size 10, position 15 and
        // count 5 cost 10 bytes. If they do not fit, nothing is written.
        const std::uint64_t growth = end - bytes.size();
        if (growth > machine_.freeSpace_) {
            machine_.Fail(Error::DiskFull);
            return 0;
        }
        machine_.freeSpace_ -= growth;
        bytes.resize(end);
    }
    std::memcpy(bytes.data() + position_, buffer, count);
    position_ = end;
    // Once its bytes are overwritten, the content no longer counts as a saved shell link.
    content_->link.reset();
    if (!timeSet_) content_->lastWrite = machine_.NowDos();
    return count;
}

std::int64_t MemoryFile::Seek(std::int64_t offset, SeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current) base = static_cast<std::int64_t>(position_);
    if (origin == SeekOrigin::End) base = static_cast<std::int64_t>(content_->bytes.size());
    const std::int64_t target = base + offset;
    if (target < 0) {
        machine_.Fail(Error::Other);
        return -1;
    }
    // A target past the end is allowed and does not change the size until something is written
    // there.
    position_ = static_cast<std::size_t>(target);
    return target;
}

std::int64_t MemoryFile::Size() { return static_cast<std::int64_t>(content_->bytes.size()); }

bool MemoryFile::SetLastWriteTime(std::uint32_t dosDateTime) {
    if (access_ == FileAccess::Read) return machine_.Fail(Error::AccessDenied);
    if (!IsValidDosDateTime(dosDateTime)) return machine_.Fail(Error::Other);
    content_->lastWrite = dosDateTime;
    // This holds for this open file only; a write through another one still stamps the current
    // time.
    timeSet_ = true;
    return true;
}

}  // namespace zuv::sys

// An open file of the memory machine. It takes its place among the file's
// open handles for as long as it lives, so the sharing modes of later opens
// are checked against it.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "sys/memory/file_node.h"
#include "sys/system.h"

namespace zuv::sys {

class MemorySystem;

class MemoryFile final : public File {
public:
    // path: the file as it was opened, for faults aimed at it.
    MemoryFile(MemorySystem& machine, std::shared_ptr<FileContent> content, std::string path, FileAccess access,
               FileShare share);
    ~MemoryFile() override;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override;
    bool SetLastWriteTime(std::uint32_t dosDateTime) override;

private:
    MemorySystem& machine_;
    std::shared_ptr<FileContent> content_;
    std::string path_;
    FileAccess access_;
    std::list<OpenHandle>::iterator handle_;
    std::size_t position_ = 0;
    bool timeSet_ = false;  // an explicit time sticks; later writes keep it
};

}  // namespace zuv::sys

// An open file of the host backend: a POSIX descriptor, closed on destruction.
#pragma once

#include "sys/host/host_system.h"

namespace zuv::sys {

class HostFile final : public File {
public:
    HostFile(HostSystem& system, int descriptor) : system_(system), descriptor_(descriptor) {}
    ~HostFile() override;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override;
    bool SetLastWriteTime(std::uint32_t dosDateTime) override;

private:
    HostSystem& system_;
    int descriptor_;
};

}  // namespace zuv::sys

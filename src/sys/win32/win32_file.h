// An open file of the Windows backend: a file handle, closed on destruction.
#pragma once

#include "sys/win32/windows_api.h"

#include "sys/system.h"
#include "sys/win32/win32_system.h"

namespace zuv::sys {

// Holds a reference to the Win32System that records its errors, so that object must outlive the
// file.
class Win32File final : public File {
public:
    // Takes ownership of the handle, which must be a valid one: the destructor closes it without
    // checking.
    Win32File(Win32System& system, HANDLE handle) : system_(system), handle_(handle) {}
    ~Win32File() override { CloseHandle(handle_); }
    // A copy would close the same handle a second time.
    Win32File(const Win32File&) = delete;
    Win32File& operator=(const Win32File&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override;
    bool SetLastWriteTime(std::uint32_t dosDateTime) override;

private:
    Win32System& system_;
    HANDLE handle_;
};

}  // namespace zuv::sys

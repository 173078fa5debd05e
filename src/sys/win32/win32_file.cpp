/*
 * Reads, writes, seeks and stamps an open file through its Windows handle, which carries the file
 * position from one call to the next. Errors go to Fail of the Win32System behind the file, where
 * LastError tells the reason. Read and Write return the bytes moved before an error, while Seek
 * and Size return -1.
 */
#include "sys/win32/win32_file.h"

#include <algorithm>

namespace zuv::sys {

namespace {

// ReadFile and WriteFile take 32-bit counts.
constexpr std::size_t LargestTransfer = 0x40000000;

}  // namespace

// A count of 0x90000000 goes out as two pieces of 0x40000000 and one of 0x10000000. A result below
// count means the end of the file or an error, and only the error calls Fail.
std::size_t Win32File::Read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        DWORD got = 0;
        const auto piece = static_cast<DWORD>(std::min(count - done, LargestTransfer));
        if (!ReadFile(handle_, bytes + done, piece, &got, nullptr)) {
            system_.Fail(GetLastError());
            break;
        }
        done += got;
        if (got < piece) break;
    }
    return done;
}

std::size_t Win32File::Write(const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        DWORD put = 0;
        const auto piece = static_cast<DWORD>(std::min(count - done, LargestTransfer));
        if (!WriteFile(handle_, bytes + done, piece, &put, nullptr)) {
            system_.Fail(GetLastError());
            break;
        }
        done += put;
        // Ends the loop on a partial write, so the caller has to compare the result with count.
        if (put < piece) break;
    }
    return done;
}

std::int64_t Win32File::Seek(std::int64_t offset, SeekOrigin origin) {
    const DWORD method = origin == SeekOrigin::Begin ? FILE_BEGIN : origin == SeekOrigin::Current ? FILE_CURRENT
                                                                                                   : FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    if (!SetFilePointerEx(handle_, distance, &position, method)) {
        system_.Fail(GetLastError());
        return -1;
    }
    return position.QuadPart;
}

std::int64_t Win32File::Size() {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle_, &size)) {
        system_.Fail(GetLastError());
        return -1;
    }
    return size.QuadPart;
}

// Takes the date in the high word and the time in the low word, as DosTimeOf packs them, and reads
// both as local time.
bool Win32File::SetLastWriteTime(std::uint32_t dosDateTime) {
    FILETIME local;
    FILETIME universal;
    if (!DosDateTimeToFileTime(static_cast<WORD>(dosDateTime >> 16), static_cast<WORD>(dosDateTime & 0xFFFF),
                               &local) ||
        !LocalFileTimeToFileTime(&local, &universal) || !SetFileTime(handle_, nullptr, nullptr, &universal)) {
        return system_.Fail(GetLastError());
    }
    return true;
}

}  // namespace zuv::sys

/*
 * Does file work directly on a POSIX descriptor and records failures in the HostSystem it refers
 * to, which must therefore outlive the file. Read and Write loop because the kernel may move fewer
 * bytes than asked; what they return is the number moved before the end of the file or an error
 * stopped them.
 */
#include "sys/host/host_file.h"

#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/dos_time.h"

namespace zuv::sys {

HostFile::~HostFile() { close(descriptor_); }

std::size_t HostFile::Read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = read(descriptor_, bytes + done, count - done);
        // A signal arrived before any byte was moved, so the same call is simply repeated.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) system_.FailWithErrno(errno);
        // Zero is the end of the file and leaves the last error alone; bytes read before an error
        // still count.
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::size_t HostFile::Write(const void* buffer, std::size_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = write(descriptor_, bytes + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) system_.FailWithErrno(errno);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    return done;
}

std::int64_t HostFile::Seek(std::int64_t offset, SeekOrigin origin) {
    const int whence = origin == SeekOrigin::Begin ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
    const off_t position = lseek(descriptor_, static_cast<off_t>(offset), whence);
    if (position < 0) system_.FailWithErrno(errno);
    return position < 0 ? -1 : static_cast<std::int64_t>(position);
}

std::int64_t HostFile::Size() {
    struct stat status;
    if (fstat(descriptor_, &status) != 0) {
        system_.FailWithErrno(errno);
        return -1;
    }
    return static_cast<std::int64_t>(status.st_size);
}

bool HostFile::SetLastWriteTime(std::uint32_t dosDateTime) {
    // Tested first because mktime would turn 31 February into a day in March instead of refusing
    // it.
    if (!IsValidDosDateTime(dosDateTime)) return system_.Fail(Error::Other);
    const LocalTime time = UnpackDosDateTime(dosDateTime);
    std::tm local{};
    // The C library counts years from 1900 and months from 0: December 1999 becomes 99 and 11.
    local.tm_year = time.year - 1900;
    local.tm_mon = time.month - 1;
    local.tm_mday = time.day;
    local.tm_hour = time.hour;
    local.tm_min = time.minute;
    local.tm_sec = time.second;
    // A negative value lets mktime work out whether summer time applied on that date.
    local.tm_isdst = -1;
    struct timespec times[2];
    // The access time stays as it is; only the second entry, the write time, is set.
    times[0].tv_nsec = UTIME_OMIT;
    times[0].tv_sec = 0;
    times[1].tv_sec = std::mktime(&local);
    times[1].tv_nsec = 0;
    return futimens(descriptor_, times) == 0 || system_.FailWithErrno(errno);
}

}  // namespace zuv::sys

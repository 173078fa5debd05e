// Files, directories and paths through the Windows API.
#include "sys/win32/windows_api.h"

#include "sys/find_filter.h"
#include "sys/platform.h"
#include "sys/win32/win32_file.h"
#include "sys/win32/win32_system.h"

namespace zuv::sys {

namespace {

DWORD AccessFlags(FileAccess access) {
    switch (access) {
    case FileAccess::Read: return GENERIC_READ;
    case FileAccess::Write: return GENERIC_WRITE;
    // ReadWrite takes the return below, as does a value outside the enumeration.
    case FileAccess::ReadWrite: break;
    }
    return GENERIC_READ | GENERIC_WRITE;
}

// FileShare names what others are denied, while the Windows flags name what they are allowed, so
// DenyWrite becomes FILE_SHARE_READ. FILE_SHARE_DELETE is not among the flags, so others cannot
// delete or rename the file while it is open.
DWORD ShareFlags(FileShare share) {
    switch (share) {
    case FileShare::Exclusive: return 0;
    case FileShare::DenyWrite: return FILE_SHARE_READ;
    case FileShare::DenyRead: return FILE_SHARE_WRITE;
    case FileShare::DenyNone: break;
    }
    return FILE_SHARE_READ | FILE_SHARE_WRITE;
}

// Packs local time with the date in the high word: 17 May 2024, 10:30:08 gives date 0x58B1 and
// time 0x53C4, together 0x58B153C4. DOS times count in steps of two seconds and start in 1980; a
// time that cannot be converted gives 0.
std::uint32_t DosTimeOf(const FILETIME& universal) {
    FILETIME local;
    WORD date = 0;
    WORD time = 0;
    if (!FileTimeToLocalFileTime(&universal, &local) || !FileTimeToDosDateTime(&local, &date, &time)) return 0;
    return (static_cast<std::uint32_t>(date) << 16) | time;
}

// Calls a "fill this buffer, or tell me the size" function until the text fits.
template <typename Query>
std::string QueryText(Query query) {
    std::string text(MAX_PATH, '\0');
    while (true) {
        const DWORD length = query(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0) return "";
        // On success these functions return the length without the terminating zero, and for a
        // short buffer the size needed with it. A path of 300 characters first returns 301, the
        // buffer grows to 302, and the second call returns 300.
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        // Loops instead of trusting one retry, because the text, such as the current directory,
        // may have changed between the calls.
        text.assign(length + 1, '\0');
    }
}

// The path with every short (8.3) name in its long form; the path itself
// when that cannot be had.
std::string LongPathOf(const std::string& path) {
    const std::string longPath =
        QueryText([&path](char* buffer, DWORD size) { return GetLongPathNameA(path.c_str(), buffer, size); });
    // GetLongPathNameA fails for a path that does not exist, among others; the caller then gets
    // its own spelling back.
    return longPath.empty() ? path : longPath;
}

// The system's error for a Windows error code.
Error ErrorFromWindows(unsigned long code) {
    switch (code) {
    case ERROR_SUCCESS: return Error::None;
    case ERROR_FILE_NOT_FOUND: return Error::FileNotFound;
    case ERROR_PATH_NOT_FOUND: return Error::PathNotFound;
    case ERROR_ACCESS_DENIED: return Error::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return Error::SharingViolation;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return Error::AlreadyExists;
    case ERROR_DIR_NOT_EMPTY: return Error::DirectoryNotEmpty;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return Error::DiskFull;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
    case ERROR_FILENAME_EXCED_RANGE: return Error::InvalidName;
    case ERROR_NOT_SUPPORTED:
    case ERROR_CALL_NOT_IMPLEMENTED: return Error::NotSupported;
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETNAME_DELETED:
    case ERROR_IO_DEVICE: return Error::DeviceError;
    // Codes without a counterpart still count as errors, but their number is lost.
    default: return Error::Other;
    }
}

}  // namespace

bool Win32System::Fail(unsigned long code) {
    lastError_ = ErrorFromWindows(code);
    // Code 0 would map to None, and a failed call would then look like a success to whoever reads
    // LastError.
    if (lastError_ == Error::None) lastError_ = Error::Other;
    return false;
}

std::unique_ptr<File> Win32System::OpenFile(const std::string& path, FileAccess access, FileShare share,
                                            FileCreate create) {
    // Any choice but OpenExisting empties a file that is already there.
    const DWORD disposition = create == FileCreate::OpenExisting ? OPEN_EXISTING : CREATE_ALWAYS;
    HANDLE handle = CreateFileA(path.c_str(), AccessFlags(access), ShareFlags(share), nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        Fail(GetLastError());
        return nullptr;
    }
    // From here on the Win32File owns the handle and closes it.
    return std::make_unique<Win32File>(*this, handle);
}

std::optional<std::uint32_t> Win32System::GetAttributes(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        Fail(GetLastError());
        return std::nullopt;
    }
    return attributes;
}

bool Win32System::SetAttributes(const std::string& path, std::uint32_t attributes) {
    return SetFileAttributesA(path.c_str(), attributes) || Fail(GetLastError());
}

bool Win32System::DeleteFile(const std::string& path) {
    return DeleteFileA(path.c_str()) || Fail(GetLastError());
}

bool Win32System::RenameReplacing(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED, moving a file to another volume fails instead of becoming a
    // copy.
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) || Fail(GetLastError());
}

// True means only that Windows has noted the move for the next restart; until then both files stay
// as they are. Noting it needs administrator rights.
bool Win32System::ReplaceAtRestart(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_DELAY_UNTIL_REBOOT | MOVEFILE_REPLACE_EXISTING) ||
           Fail(GetLastError());
}

bool Win32System::CreateDirectory(const std::string& path) {
    // The parent must exist, as one level is made per call. A directory already there is a
    // failure, reported as AlreadyExists.
    return CreateDirectoryA(path.c_str(), nullptr) || Fail(GetLastError());
}

bool Win32System::RemoveDirectory(const std::string& path) {
    // Removes only an empty directory; otherwise LastError gives DirectoryNotEmpty.
    return RemoveDirectoryA(path.c_str()) || Fail(GetLastError());
}

// An empty result has two meanings: the search failed or matched nothing, which records an error,
// or the mask dropped every match, which records none.
std::vector<FoundFile> Win32System::FindFiles(const std::string& pattern, std::uint32_t attrMask) {
    std::vector<FoundFile> found;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) {
        Fail(GetLastError());
        return found;
    }
    do {
        // In a do-while loop, continue jumps to the condition, so FindNextFileA still moves on to
        // the next entry.
        if (!PassesAttributeMask(data.dwFileAttributes, attrMask)) continue;
        // Joins the two halves of a 64-bit size: high 1 and low 0 make 4294967296 bytes.
        const std::uint64_t size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        found.push_back({data.cFileName, data.dwFileAttributes, size, DosTimeOf(data.ftLastWriteTime)});
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return found;
}

std::optional<std::uint64_t> Win32System::FreeDiskSpace(const std::string& path) {
    // Receives the bytes available to the calling user, which a disk quota can make fewer than the
    // free bytes of the volume.
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExA(path.c_str(), &available, nullptr, nullptr)) {
        Fail(GetLastError());
        return std::nullopt;
    }
    return available.QuadPart;
}

std::string Win32System::GetCurrentDirectory() {
    return QueryText([](char* buffer, DWORD size) { return GetCurrentDirectoryA(size, buffer); });
}

// The current directory belongs to the whole process, so this changes what relative paths mean on
// every thread.
bool Win32System::SetCurrentDirectory(const std::string& path) {
    return SetCurrentDirectoryA(path.c_str()) || Fail(GetLastError());
}

// Works on the text of the path alone, so the file need not exist. Relative paths are completed
// from the current directory.
std::string Win32System::GetFullPath(const std::string& path) {
    if (path.empty()) {
        Fail(ERROR_INVALID_NAME);
        return "";
    }
    std::string full = QueryText(
        [&path](char* buffer, DWORD size) { return GetFullPathNameA(path.c_str(), size, buffer, nullptr); });
    if (full.empty()) Fail(GetLastError());
    return full;
}

std::string Win32System::GetWindowsDirectory() {
    return QueryText([](char* buffer, DWORD size) { return GetWindowsDirectoryA(buffer, size); });
}

std::string Win32System::GetSystemDirectory() {
    return QueryText([](char* buffer, DWORD size) { return GetSystemDirectoryA(buffer, size); });
}

std::string Win32System::GetTempDirectory() {
    std::string temp = QueryText([](char* buffer, DWORD size) { return GetTempPathA(size, buffer); });
    // Windows gives short names for a long user name (C:\Users\ADMINI~1\...);
    // paths the program compares it with are long.
    temp = LongPathOf(temp);
    // Drops the backslash that GetTempPathA puts at the end, but keeps it for a drive root such as
    // "C:\".
    if (temp.size() > 3 && temp.back() == '\\') temp.pop_back();
    return temp;
}

std::string Win32System::GetProgramFile() {
    // GetModuleFileNameA gives no size when the buffer is short: grow it
    // until the whole path fits.
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            Fail(GetLastError());
            return "";
        }
        // A cut path returns the full buffer size, so a length equal to the size means "too short"
        // and leads to another round with twice the room: 260, then 520.
        if (length < path.size()) {
            path.resize(length);
            // A program started by its short name gets that name here; the
            // long one is what records and other paths use.
            return LongPathOf(path);
        }
        path.resize(path.size() * 2);
    }
}

LocalTime Win32System::Now() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// Gives the rest of the time slice to another ready thread; if there is none, it returns at once.
void Win32System::YieldProcessor() { Sleep(0); }

std::unique_ptr<System> CreatePlatformSystem() { return std::make_unique<Win32System>(); }

}  // namespace zuv::sys

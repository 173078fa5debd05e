/*
 * Carries out the System interface with Linux calls. Paths come in with backslashes, are turned
 * into slashes for the kernel, and go back out with backslashes. Failures pass through Fail, which
 * keeps the error in lastError_; a success does not clear it, so it has meaning only right after a
 * failed call. INI calls go to profiles_, which works on top of this class's own OpenFile. The
 * registry, shell links, privileges and other Windows features answer NotSupported.
 */
#include "sys/host/host_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "sys/ascii.h"
#include "sys/dos_time.h"
#include "sys/find_filter.h"
#include "sys/host/host_file.h"
#include "sys/path_components.h"
#include "sys/platform.h"

namespace zuv::sys {

namespace {

std::string Native(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string Displayed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// A missing parent directory also gives ENOENT and so FileNotFound; PathNotFound arises only when
// part of the path is not a directory. FileProfiles relies on FileNotFound to start an empty INI
// file.
Error ErrorFromErrno(int code) {
    switch (code) {
    case ENOENT: return Error::FileNotFound;
    case ENOTDIR: return Error::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return Error::AccessDenied;
    case EEXIST: return Error::AlreadyExists;
    case ENOTEMPTY: return Error::DirectoryNotEmpty;
    case ENOSPC:
    case EDQUOT: return Error::DiskFull;
    case ENAMETOOLONG:
    case EINVAL: return Error::InvalidName;
    case EBUSY: return Error::SharingViolation;
    case EIO: return Error::DeviceError;
    default: return Error::Other;
    }
}

std::uint32_t AttributesOf(const struct stat& status) {
    std::uint32_t attributes = S_ISDIR(status.st_mode) ? attr::Directory : attr::Archive;
    // The owner's write bit alone decides: a file with mode 0464 is read-only here although its
    // group may write. Hidden and System are never reported.
    if ((status.st_mode & S_IWUSR) == 0) attributes |= attr::ReadOnly;
    return attributes;
}

LocalTime LocalTimeOf(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace

// The constant false lets a method record its error and return in one expression, as in "call
// succeeded || Fail".
bool HostSystem::Fail(Error error) {
    lastError_ = error;
    return false;
}

bool HostSystem::FailWithErrno(int code) { return Fail(ErrorFromErrno(code)); }

std::unique_ptr<File> HostSystem::OpenFile(const std::string& path, FileAccess access, FileShare /*share*/,
                                           FileCreate create) {
    const std::string native = Native(path);
    struct stat status;
    const bool exists = stat(native.c_str(), &status) == 0;
    // Linux would open a directory for reading, so it is refused here before open is called.
    if (exists && S_ISDIR(status.st_mode)) {
        Fail(Error::AccessDenied);
        return nullptr;
    }
    const bool writes = access != FileAccess::Read || create == FileCreate::CreateAlways;
    // Checked by hand because the kernel lets root write to a file without write permission.
    if (exists && writes && (status.st_mode & S_IWUSR) == 0) {
        Fail(Error::AccessDenied);
        return nullptr;
    }
    int flags = access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    // Without CreateAlways no O_CREAT is set, so a missing file fails with FileNotFound.
    if (create == FileCreate::CreateAlways) flags |= O_CREAT | O_TRUNC;
    // O_CLOEXEC keeps programs started later from inheriting the descriptor. The umask takes its
    // bits off 0666.
    const int descriptor = open(native.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        FailWithErrno(errno);
        return nullptr;
    }
    // From here the HostFile owns the descriptor and closes it.
    return std::make_unique<HostFile>(*this, descriptor);
}

std::optional<std::uint32_t> HostSystem::GetAttributes(const std::string& path) {
    struct stat status;
    if (stat(Native(path).c_str(), &status) != 0) {
        FailWithErrno(errno);
        return std::nullopt;
    }
    return AttributesOf(status);
}

bool HostSystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
    const std::string native = Native(path);
    struct stat status;
    if (stat(native.c_str(), &status) != 0) return FailWithErrno(errno);
    // Drops the file type from st_mode and keeps the permission and special bits.
    mode_t mode = status.st_mode & 07777;
    // Setting read-only takes write permission from everyone, clearing it gives it back to the
    // owner only: 0664 becomes 0444, then 0644.
    mode = (attributes & attr::ReadOnly) ? (mode & ~mode_t{0222}) : (mode | S_IWUSR);
    return chmod(native.c_str(), mode) == 0 || FailWithErrno(errno);
}

bool HostSystem::DeleteFile(const std::string& path) {
    const std::string native = Native(path);
    struct stat status;
    if (stat(native.c_str(), &status) != 0) return FailWithErrno(errno);
    // unlink asks for write permission on the directory, not on the file, so a read-only file
    // would otherwise be deleted.
    if (S_ISDIR(status.st_mode) || (status.st_mode & S_IWUSR) == 0) return Fail(Error::AccessDenied);
    return unlink(native.c_str()) == 0 || FailWithErrno(errno);
}

bool HostSystem::RenameReplacing(const std::string& from, const std::string& to) {
    const std::string source = Native(from);
    const std::string target = Native(to);
    struct stat status;
    if (stat(source.c_str(), &status) != 0) return FailWithErrno(errno);
    // rename can move directories too; this method takes files only.
    if (S_ISDIR(status.st_mode)) return Fail(Error::AccessDenied);
    // A read-only file is not replaced, as on Windows.
    if (stat(target.c_str(), &status) == 0 && (S_ISDIR(status.st_mode) || (status.st_mode & S_IWUSR) == 0)) {
        return Fail(Error::AccessDenied);
    }
    // rename replaces the target in one step, but only within one file system; across two it fails
    // with EXDEV, which becomes Error::Other.
    return rename(source.c_str(), target.c_str()) == 0 || FailWithErrno(errno);
}

// Linux replaces a file in use at once; nothing waits for a restart.
bool HostSystem::ReplaceAtRestart(const std::string& /*from*/, const std::string& /*to*/) {
    return Fail(Error::NotSupported);
}

bool HostSystem::CreateDirectory(const std::string& path) {
    return mkdir(Native(path).c_str(), 0777) == 0 || FailWithErrno(errno);
}

bool HostSystem::CreatePrivateDirectory(const std::string& path) {
    // The umask can only remove bits, so the group and others get no access. mkdir fails on any
    // existing name, even a dangling link, so success means the directory is new.
    return mkdir(Native(path).c_str(), 0700) == 0 || FailWithErrno(errno);
}

bool HostSystem::RemoveDirectory(const std::string& path) {
    if (rmdir(Native(path).c_str()) == 0) return true;
    // A plain file at the path means a wrong name for this call, so the general mapping to
    // PathNotFound is bypassed.
    if (errno == ENOTDIR) return Fail(Error::InvalidName);
    // POSIX allows EEXIST for a directory that is not empty; the general mapping would call it
    // AlreadyExists.
    if (errno == EEXIST) return Fail(Error::DirectoryNotEmpty);
    return FailWithErrno(errno);
}

std::vector<FoundFile> HostSystem::FindFiles(const std::string& pattern, std::uint32_t attrMask) {
    std::vector<FoundFile> found;
    const std::string native = Native(pattern);
    const std::size_t slash = native.rfind('/');
    // "\tmp\*.txt" splits into "/tmp" and "*.txt", "\*.txt" into "/" and "*.txt", and a bare
    // "*.txt" searches the current directory.
    const std::string directory =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : native.substr(0, slash));
    const std::string namePattern = slash == std::string::npos ? native : native.substr(slash + 1);
    DIR* listing = opendir(directory.c_str());
    if (!listing) {
        FailWithErrno(errno);
        return found;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        struct stat status;
        // stat follows links and may fail for a dangling one, or for a file deleted since it was
        // listed; such entries are left out.
        if (!MatchesWildcard(name, namePattern) || stat((directory + "/" + name).c_str(), &status) != 0) continue;
        const std::uint32_t attributes = AttributesOf(status);
        if (!PassesAttributeMask(attributes, attrMask)) continue;
        found.push_back({name, attributes, S_ISDIR(status.st_mode) ? 0 : static_cast<std::uint64_t>(status.st_size),
                         PackDosDateTime(LocalTimeOf(status.st_mtime))});
    }
    closedir(listing);
    // "." and ".." first, then by name as NTFS would list them.
    const auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
    std::sort(found.begin(), found.end(), [&rank](const FoundFile& a, const FoundFile& b) {
        if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
        // Names that differ only in case compare equal here, so their order among themselves is
        // not fixed.
        return UpperAscii(a.name) < UpperAscii(b.name);
    });
    // An empty result sets an error, so a caller can tell "nothing matched" from a directory that
    // could not be opened.
    if (found.empty()) Fail(Error::FileNotFound);
    return found;
}

std::optional<std::uint64_t> HostSystem::FreeDiskSpace(const std::string& path) {
    struct statvfs volume;
    if (statvfs(Native(path).c_str(), &volume) != 0) {
        FailWithErrno(errno);
        return std::nullopt;
    }
    // f_bavail leaves out the blocks reserved for root. The cast comes before the product so it is
    // formed in 64 bits: 2,000,000 blocks of 4096 bytes are 8,192,000,000, too many for 32.
    return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

std::string HostSystem::GetCurrentDirectory() {
    std::string buffer(4096, '\0');
    // ERANGE means the path did not fit, so the buffer doubles from 4096 to 8192 and on; other
    // errors end the search.
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) {
            FailWithErrno(errno);
            return "";
        }
        buffer.resize(buffer.size() * 2);
    }
    // Cuts the text at the terminator getcwd wrote, dropping the unused rest of the buffer.
    buffer.resize(buffer.find('\0'));
    return Displayed(buffer);
}

bool HostSystem::SetCurrentDirectory(const std::string& path) {
    return chdir(Native(path).c_str()) == 0 || FailWithErrno(errno);
}

std::string HostSystem::GetFullPath(const std::string& path) {
    // Refused here, since an empty path would otherwise resolve to the current directory.
    if (path.empty()) {
        Fail(Error::InvalidName);
        return "";
    }
    std::string native = Native(path);
    if (!native.starts_with("/")) native = Native(GetCurrentDirectory()) + "/" + native;
    const std::vector<std::string> parts = FoldPathComponents(native, '/');
    std::string full;
    for (const std::string& part : parts) full += "\\" + part;
    // With no part left the result is the root, "\". A separator at the end of the input is kept.
    if (full.empty() || native.ends_with("/")) full += "\\";
    return full;
}

std::string HostSystem::GetWindowsDirectory() {
    Fail(Error::NotSupported);
    return "";
}

std::string HostSystem::GetSystemDirectory() {
    Fail(Error::NotSupported);
    return "";
}

std::string HostSystem::GetTempDirectory() {
    const char* configured = std::getenv("TMPDIR");
    // A TMPDIR that is set but empty counts as not set.
    return Displayed(configured != nullptr && *configured != '\0' ? configured : "/tmp");
}

std::string HostSystem::GetProgramFile() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts a long path without saying so and writes no terminator, so a length that fills
    // the buffer is refused as possibly cut.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        FailWithErrno(errno);
        return "";
    }
    path.resize(static_cast<std::size_t>(length));
    return Displayed(path);
}

std::string HostSystem::GetShellFolder(ShellFolder) {
    Fail(Error::NotSupported);
    return "";
}

std::string HostSystem::GetProfileString(const std::string& file, const std::string& section,
                                         const std::string& key, const std::string& defaultValue,
                                         std::size_t bufferSize) {
    return profiles_.GetString(file, section, key, defaultValue, bufferSize);
}

std::vector<std::string> HostSystem::GetProfileKeys(const std::string& file, const std::string& section) {
    return profiles_.GetKeys(file, section);
}

bool HostSystem::WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                                    const std::string& value) {
    return profiles_.WriteString(file, section, key, value);
}

bool HostSystem::EraseProfileSection(const std::string& file, const std::string& section) {
    return profiles_.EraseSection(file, section);
}

bool HostSystem::CreateRegistryKey(const std::string&) { return Fail(Error::NotSupported); }

bool HostSystem::SetRegistryString(const std::string&, const std::string&, const std::string&) {
    return Fail(Error::NotSupported);
}

bool HostSystem::SetRegistryDword(const std::string&, const std::string&, std::uint32_t) {
    return Fail(Error::NotSupported);
}

std::optional<std::string> HostSystem::GetRegistryString(const std::string&, const std::string&) {
    Fail(Error::NotSupported);
    return std::nullopt;
}

std::optional<std::uint32_t> HostSystem::GetRegistryDword(const std::string&, const std::string&) {
    Fail(Error::NotSupported);
    return std::nullopt;
}

bool HostSystem::DeleteRegistryKey(const std::string&) { return Fail(Error::NotSupported); }

bool HostSystem::SaveShellLink(const std::string&, const ShellLink&) { return Fail(Error::NotSupported); }

std::optional<ShellLink> HostSystem::LoadShellLink(const std::string&) {
    Fail(Error::NotSupported);
    return std::nullopt;
}

std::intptr_t HostSystem::ShellOpen(const std::string&, const std::string&, const std::string&, int) {
    Fail(Error::NotSupported);
    return 0;
}

bool HostSystem::SetPrivilege(const std::string&, bool) { return Fail(Error::NotSupported); }

bool HostSystem::ExitWindows(std::uint32_t) { return Fail(Error::NotSupported); }

LocalTime HostSystem::Now() {
    return LocalTimeOf(std::time(nullptr));
}

void HostSystem::YieldProcessor() { sched_yield(); }

std::uint32_t HostSystem::RandomNumber() {
    std::uint32_t number = 0;
    // With no flags getrandom waits until the kernel's generator is ready. A call interrupted by a
    // signal is repeated, so the method returns only a completely filled number.
    while (getrandom(&number, sizeof number, 0) != static_cast<ssize_t>(sizeof number)) {
    }
    return number;
}

// Makes the host backend the program's System; the caller owns the object, which must outlive the
// files it opened.
std::unique_ptr<System> CreatePlatformSystem() { return std::make_unique<HostSystem>(); }

}  // namespace zuv::sys

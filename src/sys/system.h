// The operating-system services the setup runtime takes from Windows, behind
// one interface. Backends: win32 (the real API, used by install.exe), memory
// (a Windows machine in memory, for tests) and host (POSIX files, for zuvset
// on Linux). Paths are Windows paths with "\" separators, 8-bit ANSI text.
//
// Calls report failure the way Win32 does: a false, empty or null result,
// with the reason in LastError(). Messages for the user are made by the
// callers, which know what they were doing.
//
// Windows code that also sees this header includes "sys/win32/windows_api.h"
// in place of <windows.h>: Windows' own macros would otherwise rename
// operations such as DeleteFile and ExitWindows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sys/stream.h"

namespace zuv::sys {

// Windows file attribute bits.
namespace attr {
constexpr std::uint32_t ReadOnly = 0x01;
constexpr std::uint32_t Hidden = 0x02;
constexpr std::uint32_t System = 0x04;
constexpr std::uint32_t VolumeId = 0x08;
constexpr std::uint32_t Directory = 0x10;
constexpr std::uint32_t Archive = 0x20;
constexpr std::uint32_t Normal = 0x80;
// A junction, mount point or symbolic link: what lies behind it may be
// anywhere.
constexpr std::uint32_t ReparsePoint = 0x400;
// Enumeration mask that lets every entry through.
constexpr std::uint32_t AnyFile = 0x3F;
}  // namespace attr

enum class FileAccess { Read, Write, ReadWrite };

// What other openers of the same file may still do.
enum class FileShare { Exclusive, DenyWrite, DenyRead, DenyNone };

enum class FileCreate {
    OpenExisting,  // fail when the file does not exist
    CreateAlways,  // create, or truncate an existing file
};

enum class Error {
    None,
    FileNotFound,
    PathNotFound,
    AccessDenied,
    SharingViolation,
    AlreadyExists,
    DirectoryNotEmpty,
    DiskFull,
    InvalidName,
    NotSupported,
    DeviceError,  // the medium or the network failed a read or a write
    Injected,  // a fault the memory backend was told to produce
    Other,
};

std::string ErrorText(Error error);

// The buffer a section's key names are read into, in bytes.
constexpr std::size_t KeyListBufferSize = 8192;

// An open file. Closing happens in the destructor.
class File : public Stream {
public:
    // Sets the last-write time from a DOS date (high 16 bits) and time (low
    // 16 bits), read as local time.
    virtual bool SetLastWriteTime(std::uint32_t dosDateTime) = 0;
};

struct FoundFile {
    std::string name;  // bare name as stored
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    std::uint32_t lastWrite = 0;  // DOS date and time, local
};

// A shell link (.lnk) as this system writes it.
struct ShellLink {
    std::string path;
    std::string workingDirectory;
    std::string iconLocation;
    int iconIndex = 0;
};

// Folders the shell keeps, as SHGetFolderPath names them.
enum class ShellFolder {
    CommonDesktop,    // the desktop every user sees
    CommonStartMenu,  // every user's Start menu
    CommonPrograms,   // every user's Start menu\Programs
    Desktop,          // the current user's own
    StartMenu,
    Programs,
    ProgramFiles,     // "Program Files" itself
    Profile,          // the current user's profile
    Documents,        // the current user's documents
    AppData,          // the current user's application data
    LocalAppData,
    CommonDocuments,  // every user's documents
    CommonAppData,    // every user's application data
};

struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class System {
public:
    virtual ~System() = default;

    // --- files and directories ---------------------------------------------
    virtual std::unique_ptr<File> OpenFile(const std::string& path, FileAccess access,
                                           FileShare share, FileCreate create) = 0;
    // Attributes of a file or directory; empty when there is none.
    virtual std::optional<std::uint32_t> GetAttributes(const std::string& path) = 0;
    virtual bool SetAttributes(const std::string& path, std::uint32_t attributes) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    // Gives the file from the name to, in one step, replacing a file of
    // that name; both lie on one drive. Fails (from staying as it was) when
    // to is a directory, read-only or open, or from is open.
    virtual bool RenameReplacing(const std::string& from, const std::string& to) = 0;
    // Has Windows give the file from the name to when it next starts,
    // replacing a file of that name: the way to replace a file that is in
    // use now. Needs the right to change the machine's settings.
    virtual bool ReplaceAtRestart(const std::string& from, const std::string& to) = 0;
    virtual bool CreateDirectory(const std::string& path) = 0;
    // Creates a directory that only SYSTEM, the Administrators and the user
    // running the program may open, whatever its parent grants (a protected
    // access list). Fails with AlreadyExists when anything bears the name:
    // it is always made by this call.
    virtual bool CreatePrivateDirectory(const std::string& path) = 0;
    virtual bool RemoveDirectory(const std::string& path) = 0;
    // Entries matching the pattern's last component ("*" and "?" wildcards,
    // case-insensitive), in the order the file system gives them, including
    // "." and ".." where Windows lists them. An entry is left out when it has
    // Hidden, System, Directory or VolumeId set and that bit is not in
    // attrMask; attr::AnyFile lets everything through.
    virtual std::vector<FoundFile> FindFiles(const std::string& pattern, std::uint32_t attrMask) = 0;
    // Free bytes on the drive of path; empty when the query fails.
    virtual std::optional<std::uint64_t> FreeDiskSpace(const std::string& path) = 0;
    virtual std::string GetCurrentDirectory() = 0;
    virtual bool SetCurrentDirectory(const std::string& path) = 0;
    virtual std::string GetFullPath(const std::string& path) = 0;
    // The whole Windows directory, whatever its length.
    virtual std::string GetWindowsDirectory() = 0;
    // The system directory as Windows reports it (where the loader looks
    // for DLLs), whatever its length.
    virtual std::string GetSystemDirectory() = 0;
    // The current user's directory for temporary files (GetTempPath's),
    // without a trailing "\".
    virtual std::string GetTempDirectory() = 0;
    // The full path of the running program's own file.
    virtual std::string GetProgramFile() = 0;
    // A folder of the shell, without a trailing "\"; empty, with the error
    // set, when the shell has none.
    virtual std::string GetShellFolder(ShellFolder folder) = 0;

    // --- private profiles (INI files) ----------------------------------------
    // A file name without a directory denotes a file in the Windows directory.
    // The value is cut to bufferSize - 1 characters, as a read into a
    // buffer of that size would.
    virtual std::string GetProfileString(const std::string& file, const std::string& section,
                                         const std::string& key, const std::string& defaultValue,
                                         std::size_t bufferSize = 1024) = 0;
    // Key names of a section in file order, as far as they fit a buffer of
    // KeyListBufferSize bytes.
    virtual std::vector<std::string> GetProfileKeys(const std::string& file,
                                                    const std::string& section) = 0;
    virtual bool WriteProfileString(const std::string& file, const std::string& section,
                                    const std::string& key, const std::string& value) = 0;
    virtual bool EraseProfileSection(const std::string& file, const std::string& section) = 0;

    // --- registry, below HKEY_LOCAL_MACHINE ----------------------------------
    // Creates the key with every missing parent.
    virtual bool CreateRegistryKey(const std::string& key) = 0;
    virtual bool SetRegistryString(const std::string& key, const std::string& name,
                                   const std::string& value) = 0;
    virtual bool SetRegistryDword(const std::string& key, const std::string& name,
                                  std::uint32_t value) = 0;
    virtual std::optional<std::string> GetRegistryString(const std::string& key,
                                                         const std::string& name) = 0;
    virtual std::optional<std::uint32_t> GetRegistryDword(const std::string& key,
                                                          const std::string& name) = 0;
    // Deletes the key and everything below it.
    virtual bool DeleteRegistryKey(const std::string& key) = 0;

    // --- shell ---------------------------------------------------------------
    // Writes (or overwrites) a shell-link file.
    virtual bool SaveShellLink(const std::string& linkFile, const ShellLink& link) = 0;
    virtual std::optional<ShellLink> LoadShellLink(const std::string& linkFile) = 0;
    // Opens a file with its default verb; the result is ShellExecute's
    // (greater than 32 on success).
    virtual std::intptr_t ShellOpen(const std::string& file, const std::string& parameters,
                                    const std::string& directory, int showCommand) = 0;

    // --- ending Windows -------------------------------------------------------
    // Enables or disables a privilege of the process token by name.
    virtual bool SetPrivilege(const std::string& name, bool enable) = 0;
    // ExitWindowsEx with the given flags.
    virtual bool ExitWindows(std::uint32_t flags) = 0;

    // --- time and scheduling --------------------------------------------------
    virtual LocalTime Now() = 0;
    // Gives up the rest of the time slice (a zero-length sleep).
    virtual void YieldProcessor() = 0;
    // A number from the system's cryptographic generator: names that
    // nobody may guess in advance.
    virtual std::uint32_t RandomNumber() = 0;

    // Why the last failing call failed.
    virtual Error LastError() const = 0;
    // Sets LastError() to None, so that a caller can tell whether calls
    // that report no failure of their own (a read that comes back short)
    // failed since.
    virtual void ClearLastError() = 0;
};

}  // namespace zuv::sys

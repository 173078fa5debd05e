// Making directory paths and copying files: the file utilities the start-up,
// the preparing stage, the segment reader, the engine and the shortcut maker
// share.
#pragma once

#include <cstdint>
#include <string>

#include "sys/system.h"

namespace zuv::shell {

// Whether a directory is there.
bool DirectoryExists(sys::System& system, const std::string& path);

// Whether a file (not a directory) is there.
bool FileExists(sys::System& system, const std::string& path);

// Creates the directory and every missing parent. An empty path raises
// sys::EInOutError("Unable to create directory"); a bare drive, an existing
// directory and a path that is its own directory part are left alone; one
// trailing "\" does not count. A directory that cannot be created is not
// reported: callers check for the directory when they need it.
void MakeDirectoryPath(sys::System& system, const std::string& path);

// What CopyFileTo made.
struct CopiedFile {
    std::uint64_t bytes = 0;  // the size of the new file
    // The target was in use: the new file waits beside it under this name,
    // and Windows puts it in the target's place when it next starts. Empty
    // when the target is in place now.
    std::string pendingCopy;
};

// Copies source into the directory destination, under the source's file
// name. A destination that is a file is no directory: the copy fails and
// that file stays as it was. An existing file of that name there is
// replaced only by a whole copy (written beside it first, then renamed over
// it), so a copy that fails leaves it as it was; a read-only one is not
// replaced, and one in use is replaced when Windows next starts. The source
// is read with others denied writing, in pieces of 8192 bytes, to its end;
// a read or write that fails, and a source that ends before its size, fail
// the copy. Raises sys::EFOpenError "Cannot open file <source>",
// sys::EFCreateError "Cannot create file <target>" (with the reason when
// the whole copy could not take the target's place), sys::EWriteError
// "Cannot write file <target>: <reason>" and sys::EReadError "Cannot read
// file <source>: <reason>"; the partial copy is then deleted. Both files are closed on
// every way out. The target gets the current time and plain attributes.
CopiedFile CopyFileTo(sys::System& system, const std::string& source, const std::string& destination);

// The chunk size of CopyFileTo, in bytes.
constexpr std::size_t CopyChunkSize = 8192;

}  // namespace zuv::shell

// Making directory paths and copying files: the file utilities the start-up,
// the preparing stage, the segment reader, the engine and the shortcut maker
// share.
#pragma once

#include <string>

#include "sys/system.h"

namespace zuv::shell {

// Whether a file (not a directory) is there.
bool FileExists(sys::System& system, const std::string& path);

// Creates the directory and every missing parent. An empty path raises
// sys::EInOutError("Unable to create directory"); a bare drive, an existing
// directory and a path that is its own directory part are left alone; one
// trailing "\" does not count. A directory that cannot be created is not
// reported: callers check for the directory when they need it.
void MakeDirectoryPath(sys::System& system, const std::string& path);

// Copies source into the directory destination, under the source's file
// name. A destination that is a file is no directory: the copy fails and
// that file stays as it was. An existing file of that name there is
// replaced only by a whole copy (written beside it first, then renamed over
// it), so a copy that fails leaves it as it was; a read-only one is not
// replaced. The source is read with others denied writing, in pieces of
// 8192 bytes. Raises sys::EFOpenError "Cannot open file <source>",
// sys::EFCreateError "Cannot create file <target>", and sys::EWriteError
// "Cannot write file <target>" when the copy does not take all the bytes
// (the partial copy is then deleted). Both files are closed on every way
// out. The target gets the current time and plain attributes. Returns the
// bytes written, the size of the new target.
std::uint64_t CopyFileTo(sys::System& system, const std::string& source, const std::string& destination);

// The chunk size of CopyFileTo, in bytes.
constexpr std::size_t CopyChunkSize = 8192;

}  // namespace zuv::shell

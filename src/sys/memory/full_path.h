// The full-path rules of Windows for the memory machine: a path relative to
// the current directory, "\x" on the current drive, "X:x" relative to drive
// X, and "." and ".." components folded away.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuv::sys {

// currentDirectory is itself a full path ("C:\" or "C:\dir"). "/" counts as
// "\"; doubled separators count once; ".." never climbs above the root;
// blanks and dots at the end of the last component are dropped; a path
// that ended in "\" keeps it. Empty for an empty path and for UNC paths,
// which this machine has none of.
std::optional<std::string> MakeFullPath(std::string_view path, std::string_view currentDirectory);

}  // namespace zuv::sys

// The directories and name of a path with "." and ".." folded away, as
// both the memory machine's full paths and the host's are formed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zuv::sys {

// Splits at separator; empty components and "." drop out, ".." removes the
// component before it and never climbs above the start.
std::vector<std::string> FoldPathComponents(std::string_view path, char separator);

}  // namespace zuv::sys

// Which directory entries an enumeration lists: the name test of a search
// pattern and the attribute mask test. The backends that enumerate by
// themselves (memory, host) and the one that filters what Windows gives
// (win32) all decide through these two.
#pragma once

#include <cstdint>
#include <string_view>

namespace zuv::sys {

// "*" matches any run of characters, "?" exactly one; letters match
// without regard to case. Dots and stars left over at the end of the
// pattern match nothing, so "*.*" matches every name and "readme.*" also
// matches "readme".
bool MatchesWildcard(std::string_view name, std::string_view pattern);

// False when the entry has Hidden, System, Directory or VolumeId set and
// that bit is missing from the mask.
bool PassesAttributeMask(std::uint32_t attributes, std::uint32_t attrMask);

}  // namespace zuv::sys

// Whether a stored member name keeps its file inside the target directory.
// The archive is outside input: a name must not reach elsewhere by itself.
#pragma once

#include <string_view>

namespace zuv::archive {

// False for a rooted name ("\x", "/x", "\\server\x"), a name with a drive
// ("C:x"), and a name with a component that climbs ("..", and the dotted
// spellings Windows also takes as the parent: "...", ".. ").
bool NameStaysInTarget(std::string_view name);

}  // namespace zuv::archive

// Where extract writes a member: below the output directory, whatever the
// set says. The reader hands over each member's path as the template's
// directory joined to the stored name; templates name absolute places
// (c:\app\), so a drive and the leading "\" are dropped and the rest is kept
// as folders below the output directory; with --flat only the bare file
// name is kept. A path that would still climb out ("..") is refused.
#pragma once

#include <optional>
#include <string>

namespace zuv::zuvset {

// The file below output for readerPath, or nothing when it would not stay
// below output (or names no file).
std::optional<std::string> ConfinedTarget(const std::string& output, const std::string& readerPath, bool flat);

}  // namespace zuv::zuvset

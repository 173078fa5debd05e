// Every member of a set in the order the setup program expands them, read
// from the set's catalogue and archives without decoding any: what lint
// checks a script against and what plan puts into the work directory.
#pragma once

#include <string>
#include <vector>

#include "lint/lint.h"

namespace zuv::zuvset {

// Raises SetReadError when the set cannot be read.
std::vector<lint::SetMemberView> SetMembers(const std::string& set, const std::string& base);

}  // namespace zuv::zuvset

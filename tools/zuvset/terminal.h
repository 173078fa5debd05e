// Whether a standard stream is a terminal, on POSIX and on Windows.
#pragma once

#include <cstdio>

namespace zuv::zuvset {

bool IsTerminal(std::FILE* stream);

}  // namespace zuv::zuvset

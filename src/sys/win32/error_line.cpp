#include "sys/win32/error_line.h"

#include <cstdio>

namespace zuv::sys::win32 {

void WriteErrorLine(const std::string& line) {
    // fputs, not a printf: the shipped programs carry no printf engine.
    std::fputs(line.c_str(), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

}  // namespace zuv::sys::win32

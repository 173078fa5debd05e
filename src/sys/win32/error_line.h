// A line on standard error, written through at once: what a program says
// when no log of its own is open (yet or any more). An administrator's
// script keeps it by redirecting the program's standard error.
#pragma once

#include <string>

namespace zuv::sys::win32 {

void WriteErrorLine(const std::string& line);

}  // namespace zuv::sys::win32

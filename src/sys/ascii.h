// Plain ASCII text: letter case the way Windows file names, registry names
// and INI names are compared (the ANSI text is never upper-cased by locale),
// and decimal numbers written without the C library's formatter, which
// install.exe does not otherwise need and which costs it room on its floppy.
#pragma once

#include <cstddef>

#include <string>
#include <string_view>

namespace zuv::sys {

char UpperAscii(char c);
std::string UpperAscii(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// NUMBER in decimal, with leading zeros up to WIDTH digits.
std::string ZeroPadded(unsigned number, std::size_t width);

}  // namespace zuv::sys

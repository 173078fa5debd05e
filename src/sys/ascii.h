// Plain ASCII letter case, the way Windows file names, registry names and
// INI names are compared (the ANSI text is never upper-cased by locale).
#pragma once

#include <string>
#include <string_view>

namespace zuv::sys {

char UpperAscii(char c);
std::string UpperAscii(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zuv::sys

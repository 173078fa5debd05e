/*
 * Folds case and pads numbers byte by byte, through one character function that changes a to z and
 * leaves other bytes as they are, so accented letters match only themselves.
 */
#include "sys/ascii.h"

#include <algorithm>

namespace zuv::sys {

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

std::string ZeroPadded(unsigned number, std::size_t width) {
    std::string digits = std::to_string(number);
    // Width is a minimum: 7 at width 2 gives "07", and 123 stays "123".
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

}  // namespace zuv::sys

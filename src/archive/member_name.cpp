/*
 * Judges a name by its text alone, testing its start and then each component between separators.
 */
#include "archive/member_name.h"

#include <algorithm>

namespace zuv::archive {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool Climbs(std::string_view component) {
    const bool onlyDotsAndBlanks =
        std::all_of(component.begin(), component.end(), [](char c) { return c == '.' || c == ' '; });
    // An empty component or a lone dot has fewer than two dots and passes; ". ." has two and
    // counts as climbing.
    return onlyDotsAndBlanks && std::count(component.begin(), component.end(), '.') >= 2;
}

}  // namespace

bool NameStaysInTarget(std::string_view name) {
    if (!name.empty() && IsSeparator(name[0])) return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t start = 0;
    // The last component stops at the size, so start ends one past it: 5 for the four characters
    // of "a/..".
    while (start <= name.size()) {
        const auto end = std::find_if(name.begin() + static_cast<std::ptrdiff_t>(start), name.end(), IsSeparator);
        const auto stop = static_cast<std::size_t>(end - name.begin());
        if (Climbs(name.substr(start, stop - start))) return false;
        start = stop + 1;
    }
    return true;
}

}  // namespace zuv::archive

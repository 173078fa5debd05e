/*
 * Tests names and attributes without any state. The matcher needs no recursion: on a mismatch it
 * returns only to the latest star and lets it cover one more character.
 */
#include "sys/find_filter.h"

#include "sys/ascii.h"
#include "sys/system.h"

namespace zuv::sys {

bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    std::size_t n = 0;
    std::size_t p = 0;
    // Where the last "*" stood, and the name position it currently covers up to.
    std::size_t starPattern = std::string_view::npos;
    std::size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = ++p;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || UpperAscii(pattern[p]) == UpperAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            // With "a*bc" and "abbc" the star first covers nothing and "c" fails on the second
            // "b"; the star then takes one "b" and the rest fits.
            p = starPattern;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && (pattern[p] == '*' || pattern[p] == '.')) ++p;
    return p == pattern.size();
}

bool PassesAttributeMask(std::uint32_t attributes, std::uint32_t attrMask) {
    constexpr std::uint32_t excludable = attr::Hidden | attr::System | attr::Directory | attr::VolumeId;
    // ReadOnly and Archive are not excludable, so they never hide an entry.
    return (attributes & excludable & ~attrMask) == 0;
}

}  // namespace zuv::sys

/*
 * Turns a member's path into a file path below the output directory, or into nothing when it
 * cannot be kept there.
 */
#include "output_path.h"

#include "archive/member_name.h"

namespace zuv::zuvset {

std::optional<std::string> ConfinedTarget(const std::string& output, const std::string& readerPath, bool flat) {
    std::string relative = readerPath;
    if (flat) {
        const auto cut = relative.find_last_of("\\/:");
        if (cut != std::string::npos) relative.erase(0, cut + 1);
    } else {
        // "c:\app\a.txt" loses "c:" here and the "\" below, giving output\app\a.txt; flat gives
        // output\a.txt.
        if (relative.size() >= 2 && relative[1] == ':') relative.erase(0, 2);
        const auto first = relative.find_first_not_of("\\/");
        relative.erase(0, first == std::string::npos ? relative.size() : first);
    }
    if (relative.empty() || relative.back() == '\\' || relative.back() == '/') return std::nullopt;
    if (!archive::NameStaysInTarget(relative)) return std::nullopt;
    return output + "\\" + relative;
}

}  // namespace zuv::zuvset

/*
 * Builds the place text that the rules put into their findings and turns each finding into its
 * printed line, counting only the errors.
 */
#include "lint/finding.h"

#include <cstdio>

namespace zuv::lint {

namespace {

constexpr std::size_t ShownValueLength = 60;  // characters of a value a place shows

}  // namespace

std::size_t PrintFindings(const Findings& findings) {
    std::size_t errors = 0;
    for (const auto& finding : findings) {
        std::printf("%s\n", FindingLine(finding).c_str());
        if (finding.severity == Severity::Error) ++errors;
    }
    return errors;
}

std::string FindingLine(const Finding& finding) {
    return (finding.severity == Severity::Error ? "error: " : "warning: ") + finding.place + ": " + finding.message;
}

std::string Place(const std::string& section, const std::string& key, const std::string& value) {
    std::string place = "[" + section + "]";
    if (key.empty()) return place;
    place += " " + key;
    if (value.empty()) return place;
    // The dots count towards the limit: 60 characters stay whole, while 61 are shown as the first
    // 57 and "...".
    place += "=" + (value.size() <= ShownValueLength ? value : value.substr(0, ShownValueLength - 3) + "...");
    return place;
}

}  // namespace zuv::lint

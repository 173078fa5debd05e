// What zuvset lint reports: one finding per thing in a script (or in the set
// beside it) that would make an install go wrong or differ from what the
// script seems to mean, with where it stands and what will happen.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zuv::lint {

enum class Severity {
    Error,    // the install goes wrong: something is not installed, lands in the wrong place or harms the machine
    Warning,  // the install differs from what the script seems to mean
};

struct Finding {
    Severity severity;
    std::string place;    // such as "[Files] 2=app.exe~<BIN>" or "[Setup - Main] Launch"
    std::string message;  // what will happen at install time
};

using Findings = std::vector<Finding>;

// "error: PLACE: MESSAGE" or "warning: PLACE: MESSAGE".
std::string FindingLine(const Finding& finding);

// Prints each finding's line on standard output; returns how many are
// errors.
std::size_t PrintFindings(const Findings& findings);

// "[section]" with " key" or " key=value" after it; a long value is
// shortened, since the key already tells the entry.
std::string Place(const std::string& section, const std::string& key = {}, const std::string& value = {});

}  // namespace zuv::lint

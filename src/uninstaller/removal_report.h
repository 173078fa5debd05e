// What became of each thing the uninstaller set out to remove, in order:
// told to the run's log line by line, and kept for the report the user
// reads at the end (what could not be removed, and why).
#pragma once

#include <string>
#include <vector>

#include "shell/setup_log.h"

namespace zuv::uninstaller {

enum class Outcome {
    Removed,
    Absent,      // not there: removed before, or never made
    Deferred,    // removed once the uninstaller has ended
    NotRemoved,  // in use, not empty, no rights...
    Refused,     // a safety rule keeps it
};

struct RemovalResult {
    Outcome outcome;
    std::string item;
    std::string reason;  // for NotRemoved and Refused

    bool operator==(const RemovalResult&) const = default;
};

class RemovalReport {
public:
    explicit RemovalReport(shell::SetupLog& log) : log_(log) {}

    void Add(Outcome outcome, const std::string& item, const std::string& reason = {});
    // What could not be removed, refusals included, in order.
    const std::vector<RemovalResult>& Problems() const { return problems_; }

private:
    shell::SetupLog& log_;
    std::vector<RemovalResult> problems_;
};

// What the user reads at the end: that the product is gone, or what of it
// is left and why (the first ones, when there are many; the log has all).
std::string ReportText(const std::string& title, const std::vector<RemovalResult>& problems);

}  // namespace zuv::uninstaller

/*
 * Writes each outcome to the log as it comes in and keeps only failures and refusals, from which
 * the closing text is made. Since the kept list alone decides that text, an empty one reads as a
 * full success.
 */
#include "uninstaller/removal_report.h"

namespace zuv::uninstaller {

namespace {

// Problems listed in the closing message; a longer list is cut short.
constexpr std::size_t ShownProblems = 15;

std::string LogLine(Outcome outcome, const std::string& item, const std::string& reason) {
    switch (outcome) {
    case Outcome::Removed: return "Removed: " + item;
    case Outcome::Absent: return "Not found: " + item;
    case Outcome::Deferred: return "Removed when the uninstaller has ended: " + item;
    case Outcome::NotRemoved: return "Not removed: " + item + " (" + reason + ")";
    case Outcome::Refused: break;
    }
    return "Refused: " + item + " (" + reason + ")";
}

}  // namespace

void RemovalReport::Add(Outcome outcome, const std::string& item, const std::string& reason) {
    log_.Write(LogLine(outcome, item, reason));
    // Absent and Deferred items reach the log only, so neither spoils the message of success.
    if (outcome == Outcome::NotRemoved || outcome == Outcome::Refused) problems_.push_back({outcome, item, reason});
}

std::string ReportText(const std::string& title, const std::vector<RemovalResult>& problems) {
    if (problems.empty()) return title + " has been removed from this computer.";
    std::string text = title + " has been removed, except for these items, which are still there:\n";
    for (std::size_t i = 0; i < problems.size() && i < ShownProblems; ++i) {
        text += "\n" + problems[i].item + ": " + problems[i].reason;
    }
    // With 18 problems the text lists 15 and ends in "... and 3 more."; with exactly 15 no such
    // line is added.
    if (problems.size() > ShownProblems) text += "\n... and " + std::to_string(problems.size() - ShownProblems) + " more.";
    return text;
}

}  // namespace zuv::uninstaller

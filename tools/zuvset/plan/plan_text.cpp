// The plan as zuvset plan prints it: a section per step of the engine,
// each item indented below its heading, "(none)" for a step that does
// nothing.
#include <algorithm>

#include "plan/plan.h"

namespace zuv::plan {

namespace {

// Every line below a heading starts with this, so a flush-left line is always a heading or one of
// the opening lines.
constexpr const char* Indent = "  ";
constexpr const char* Nothing = "  (none)";

// Pads the tags to the longest one so that the directories line up in a column. With tags of 6 and
// 9 characters the width is 9, and the shorter tag gets 9 - 6 + 2 = 5 spaces before its directory.
void AddDirectories(const Plan& plan, std::vector<std::string>& lines) {
    lines.push_back("Directories");
    std::size_t width = 0;
    for (const auto& dir : plan.directories) width = std::max(width, dir.tag.size());
    for (const auto& dir : plan.directories) {
        std::string line = Indent + dir.tag + std::string(width - dir.tag.size() + 2, ' ') + dir.directory;
        if (!dir.failure.empty()) line += "  (cannot be made: " + dir.failure + ")";
        lines.push_back(line);
    }
}

// With the set, each file after its size in bytes ("?" for install.exe,
// which the set does not carry), the sizes right-aligned.
void AddFiles(const Plan& plan, std::vector<std::string>& lines) {
    lines.push_back(plan.sizesKnown ? "Files" : "Files (sizes unknown without the set)");
    // Runs parallel to plan.files, index for index. A first pass is needed because the column's
    // width is known only once every size is text.
    std::vector<std::string> sizes;
    std::size_t width = 0;
    for (const auto& file : plan.files) {
        sizes.push_back(file.size ? std::to_string(*file.size) : "?");
        width = std::max(width, sizes.back().size());
    }
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& file = plan.files[i];
        std::string line = Indent;
        // Beside a size of 7 digits, a "?" gets 6 spaces in front. Without the set the whole
        // column is left out, not filled with question marks.
        if (plan.sizesKnown) line += std::string(width - sizes[i].size(), ' ') + sizes[i] + "  ";
        line += file.target;
        // Both notes can follow one file, the question first.
        if (file.asks) line += "  (asks before overwriting)";
        if (!file.failure.empty()) line += "  (not installed: " + file.failure + ")";
        lines.push_back(line);
    }
    if (plan.files.empty()) lines.push_back(Nothing);
}

void AddShortcuts(const Plan& plan, std::vector<std::string>& lines) {
    lines.push_back("Shortcuts");
    for (const auto& shortcut : plan.shortcuts) {
        // The order of the tests decides: an entry with a program folder is printed as that
        // folder, even if it also carries a failure. Only an entry with neither is taken as a
        // link.
        if (!shortcut.programFolder.empty()) {
            lines.push_back(Indent + shortcut.programFolder + "\\  (program folder)");
        } else if (!shortcut.failure.empty()) {
            // The std::string is needed here because two plain character pointers cannot be added.
            lines.push_back(Indent + std::string("not made: ") + shortcut.failure);
        } else {
            std::string line = Indent + shortcut.linkFile + " -> " + shortcut.program;
            // The icon is named only where it differs from the program the link starts.
            if (shortcut.icon != shortcut.program) line += "  (icon " + shortcut.icon + ")";
            lines.push_back(line);
        }
    }
    if (plan.shortcuts.empty()) lines.push_back(Nothing);
}

void AddIniEntries(const Plan& plan, std::vector<std::string>& lines) {
    lines.push_back(plan.iniFile.empty() ? "INI entries" : "INI entries in " + plan.iniFile);
    for (const auto& entry : plan.iniEntries) lines.push_back(Indent + entry);
    // Entries and a failure can both be there; the failure then comes after the entries. "(none)"
    // therefore needs both to be empty.
    if (!plan.iniFailure.empty()) lines.push_back(Indent + std::string("not written ") + plan.iniFailure);
    if (plan.iniEntries.empty() && plan.iniFailure.empty()) lines.push_back(Nothing);
}

void AddRecord(const Plan& plan, std::vector<std::string>& lines) {
    lines.push_back("Uninstall record " + plan.recordFile);
    // A record file without a record leaves just the heading, and the optional must not be read
    // past this point.
    if (!plan.record) return;
    lines.push_back(Indent + std::string("[Program] Title=") + plan.record->title);
    for (const auto& file : plan.record->files) lines.push_back(Indent + std::string("[UNINS] ") + file);
    for (const auto& folder : plan.record->folders) lines.push_back(Indent + std::string("[Folders] ") + folder);
}

void AddRegistry(const Plan& plan, std::vector<std::string>& lines) {
    // An empty key stands for no registry step, so the values are not looked at.
    if (plan.registryKey.empty()) {
        lines.push_back("Registry entry");
        lines.push_back(Nothing);
        return;
    }
    lines.push_back("Registry entry HKEY_LOCAL_MACHINE\\" + plan.registryKey);
    for (const auto& value : plan.registryValues) lines.push_back(Indent + value);
}

void AddLaunch(const Plan& plan, std::vector<std::string>& lines) {
    lines.push_back("Launch");
    if (!plan.launch) {
        lines.push_back(Nothing);
        return;
    }
    std::string line = Indent + plan.launch->program + "  (in " + plan.launch->directory + ")";
    // The program line is printed in either case; the note only adds that nothing would start.
    if (!plan.launch->starts) line += "  (not there after the installation: it does not start)";
    lines.push_back(line);
}

}  // namespace

// Builds the whole text in one vector that each helper appends to, heading first, so the order of
// the calls is the order of the printout. An empty result means that the plan has no installing
// line.
std::vector<std::string> PlanLines(const Plan& plan) {
    std::vector<std::string> lines;
    // A script the engine refused at once: its message says it all.
    if (plan.installing.empty()) return lines;
    lines.push_back(plan.installing);
    if (!plan.installType.empty()) lines.push_back("Install type: " + plan.installType);
    AddDirectories(plan, lines);
    AddFiles(plan, lines);
    AddShortcuts(plan, lines);
    AddIniEntries(plan, lines);
    if (!plan.recordFile.empty()) AddRecord(plan, lines);
    // A plan that failed gets neither section, since "(none)" would read as a step that ran and
    // had nothing to do. The failure text itself is not added here; RunPlan writes it to standard
    // error.
    if (plan.failure.empty()) {
        AddRegistry(plan, lines);
        AddLaunch(plan, lines);
    }
    // Messages are listed for a failed plan too, and get no heading when there are none.
    if (!plan.messages.empty()) {
        lines.push_back("Messages");
        for (const auto& message : plan.messages) lines.push_back(Indent + message);
    }
    return lines;
}

}  // namespace zuv::plan

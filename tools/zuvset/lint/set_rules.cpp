// The script against the set beside it. The setup program expands every
// member its archive's listing names into one work directory under the
// member's bare file name, and copies the files from there.
#include "lint/rules.h"
#include "shell/install_script.h"
#include "shell/path_parts.h"
#include "sys/ascii.h"
#include "wizard/file_entry.h"

namespace zuv::lint {

namespace {

std::string MemberPlace(const SetMemberView& member) {
    return "[set] archive " + std::to_string(member.archive + 1) + ": " + member.storedName;
}

bool SameBareName(const SetMemberView& member, const std::string& name) {
    return sys::EqualsIgnoringCase(shell::ExtractFileName(member.storedName), name);
}

// The member expanded under name, or the first member of that name that
// its listing leaves out, or null.
const SetMemberView* MemberNamed(const std::vector<SetMemberView>& members, const std::string& name) {
    const SetMemberView* unlisted = nullptr;
    for (const auto& member : members) {
        if (!SameBareName(member, name)) continue;
        if (member.listed) return &member;
        if (!unlisted) unlisted = &member;
    }
    return unlisted;
}

void CheckFilesHeld(const ScriptView& script, const ModelInstall& model, const std::vector<SetMemberView>& members,
                    const ListSection& section, Findings& findings) {
    const auto& entries = script.state.*section.entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const wizard::FileEntry entry = wizard::SplitFileEntry(entries[i]);
        // An entry whose tag names no directory is not installed anyway.
        if (!model.DirOf(entry.tag)) continue;
        const std::string& name = entry.name;
        const SetMemberView* member = MemberNamed(members, name);
        if (member && member->listed) continue;
        findings.push_back({Severity::Error, script.EntryPlace(section.name, i),
                            member ? "the set's member " + member->storedName +
                                         " is not named by its archive's listing, so it is never expanded: " +
                                         name + " is not installed"
                                   : "the set holds no member named " + name + ": it is not installed"});
    }
}

// Two members under one bare name: the later one replaces the earlier in
// the work directory.
void CheckNameCollisions(const std::vector<SetMemberView>& members, Findings& findings) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        const auto& later = members[i];
        if (!later.listed) continue;
        const std::string name = shell::ExtractFileName(later.storedName);
        for (std::size_t j = 0; j < i; ++j) {
            const auto& earlier = members[j];
            if (!earlier.listed || !SameBareName(earlier, name)) continue;
            const std::string other =
                "archive " + std::to_string(earlier.archive + 1) + ": " + earlier.storedName;
            if (earlier.size == later.size && earlier.checksum == later.checksum) {
                findings.push_back({Severity::Warning, MemberPlace(later),
                                    "expanded under the same name as " + other +
                                        ", with the same size and checksum: the work file is written twice"});
            } else {
                findings.push_back({Severity::Error, MemberPlace(later),
                                    "expanded under the same name as " + other +
                                        ", which it replaces in the work directory: whatever installs " + name +
                                        " installs this member"});
            }
            break;
        }
    }
}

// The picture is looked for before each member is written, so it shows
// from the member after it on.
void CheckBitmapHeld(const ScriptView& script, const std::vector<SetMemberView>& members, Findings& findings) {
    const auto& name = script.state.BitmapFile;
    if (name.empty() || name.find_first_of("\\:") != std::string::npos) return;
    const std::string place = Place(shell::MainSection, "Bitmap File",
                                    script.WrittenValue(shell::MainSection, "Bitmap File").value_or(""));
    const SetMemberView* member = MemberNamed(members, name);
    if (!member || !member->listed) {
        findings.push_back({Severity::Warning, place, "the set expands no member of that name: no picture is shown"});
        return;
    }
    const SetMemberView* last = nullptr;
    for (const auto& m : members) {
        if (m.listed) last = &m;
    }
    if (SameBareName(*last, name)) {
        findings.push_back({Severity::Warning, place,
                            "the set's last member: the picture is looked for before each member is expanded, so "
                            "it is never shown"});
    }
}

}  // namespace

void CheckSet(const ScriptView& script, const ModelInstall& model, const std::vector<SetMemberView>& members,
              Findings& findings) {
    for (const auto& section : ListSections) {
        if (section.entries == &shell::SetupState::FileEntries ||
            section.entries == &shell::SetupState::WorkstationFileEntries) {
            CheckFilesHeld(script, model, members, section, findings);
        }
    }
    CheckNameCollisions(members, findings);
    CheckBitmapHeld(script, members, findings);
}

}  // namespace zuv::lint

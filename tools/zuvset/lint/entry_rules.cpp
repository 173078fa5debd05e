// The entries that name their directory by a tag: files, shortcuts, INI
// values and the launch program. Each is cut into its fields the way the
// engine cuts it, and its tag looked up among the directory entries.
#include <algorithm>

#include "lint/rules.h"
#include "shell/install_script.h"
#include "shell/path_parts.h"
#include "shell/split_field.h"
#include "sys/ascii.h"

namespace zuv::lint {

namespace {

using shell::DesktopSection;
using shell::FilesSection;
using shell::IniSetupSection;
using shell::WorkStationSection;

// An entry cut as the engine cuts it: count fields off the front, and what
// is left after those cuts (the last field of a layout is "all the rest").
struct Cut {
    // Holds exactly as many fields as were asked for, even when the entry has fewer, so indexes
    // below that count are valid.
    std::vector<std::string> fields;
    std::string rest;
};

// Cuts a copy from the front, so the entry stays whole for the messages. With a count of 2,
// "app.exe~<BIN>~X" gives the fields "app.exe" and "<BIN>" and leaves "X" as the rest.
Cut CutEntry(const std::string& entry, std::size_t count) {
    Cut cut;
    cut.rest = entry;
    for (std::size_t i = 0; i < count; ++i) {
        std::string field;
        shell::SplitField(cut.rest, '~', field);
        cut.fields.push_back(field);
    }
    return cut;
}

// CutEntry returns the requested number of fields whatever the entry holds, so only this count
// shows whether a field was really written; the fields written are one more than the separators.
std::size_t Separators(const std::string& entry) { return static_cast<std::size_t>(std::count(entry.begin(), entry.end(), '~')); }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A mark is exactly "X" or nothing; anything else counts as nothing.
bool IsStrayMark(const std::string& mark) { return !mark.empty() && mark != "X"; }

// Serves both file lists: the section name picks the list, and any name but FilesSection means the
// workstation list. The two differ in where the overwrite mark comes from, which the separator
// count and the last checks allow for.
void CheckFileList(const ScriptView& script, const ModelInstall& model, const char* section, Findings& findings) {
    // Made a string so that the text is compared and not two pointers.
    const bool isFiles = std::string(section) == FilesSection;
    const auto& entries = isFiles ? script.state.FileEntries : script.state.WorkstationFileEntries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Cut cut = CutEntry(entries[i], 2);
        const std::string name = shell::ExtractFileName(cut.fields[0]);
        const std::string tag = sys::UpperAscii(cut.fields[1]);
        const std::string place = script.EntryPlace(section, i);
        // "Files" entries carry the overwrite mark the reader appended.
        const std::size_t written = Separators(entries[i]) - (isFiles ? 1 : 0);
        // Tested before the lookup, because without a written "~" the second field is no tag from
        // the script and a message about it would mislead.
        if (written == 0) {
            findings.push_back({Severity::Error, place, "the entry holds no \"~\" and so no tag: " + name +
                                                            " is not installed"});
        } else if (!model.DirOf(tag)) {
            findings.push_back({Severity::Error, place,
                                "the tag " + tag + " names no directory entry: " + name + " is not installed"});
        }
        // In "Files" a third written field is reported whatever it holds, even "X". In the
        // workstation list that field is the mark itself, so only a value other than "X" or
        // nothing is reported; a small "x" is one.
        if (isFiles && written >= 2) {
            findings.push_back({Severity::Warning, place,
                                "a third field written in the entry is not read as a mark: whether to ask before "
                                "overwriting comes from \"File #" + std::to_string(i) + "\" in [" +
                                    shell::OverwriteSection + "]"});
        } else if (!isFiles && written >= 2 && IsStrayMark(cut.rest)) {
            findings.push_back({Severity::Warning, place,
                                "the mark " + Quoted(cut.rest) +
                                    " is not \"X\": the file replaces an existing one without asking"});
        }
    }
}

// Whether some entry of the list installs uninstaller.exe into the
// installation directory, where the engine looks for it.
bool InstallsUninstaller(const std::vector<std::string>& entries, const ModelInstall& model) {
    // The directory is compared by place, not by tag, so an entry with another tag that resolves
    // to the destination counts too. The null test must come first, as the last condition reads
    // the directory.
    return std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
        const Cut cut = CutEntry(entry, 2);
        const auto* dir = model.DirOf(sys::UpperAscii(cut.fields[1]));
        return dir && sys::UpperAscii(shell::ExtractFileName(cut.fields[0])) == "UNINSTALLER.EXE" &&
               SameDirectory(dir->directory, model.bases.destination);
    });
}

// The two lists are judged apart, since a network-only install uses the second alone. An empty
// workstation list gives no finding, while an empty "Files" list does.
void CheckUninstaller(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    const auto& state = script.state;
    const std::string outcome = ": no entry in Add/Remove Programs is written";
    if (!InstallsUninstaller(state.FileEntries, model)) {
        findings.push_back({Severity::Warning, Place(FilesSection),
                            "no entry installs uninstaller.exe into the installation directory" + outcome});
    }
    if (!state.WorkstationFileEntries.empty() && !InstallsUninstaller(state.WorkstationFileEntries, model)) {
        findings.push_back({Severity::Warning, Place(WorkStationSection),
                            "no entry installs uninstaller.exe into the installation directory, so a "
                            "network-only install has none" + outcome});
    }
}

// The tag of a shortcut's or INI value's tagged path, which ends at its
// first ">": a finding when it names no directory.
bool CheckTaggedPath(const std::string& text, const ModelInstall& model, const std::string& place,
                     const std::string& what, const std::string& outcome, Findings& findings) {
    // True comes back only when the tag names a directory entry, so the caller may then use the
    // result of DirOf without a null test. No tag and an unknown tag get separate messages with
    // the same outcome.
    const auto tagged = wizard::SplitTaggedPath(text);
    if (tagged.tag.empty()) {
        findings.push_back({Severity::Error, place, what + " holds no tag: " + outcome});
        return false;
    }
    if (!model.DirOf(tagged.tag)) {
        findings.push_back({Severity::Error, place,
                            what + "'s tag " + tagged.tag +
                                " names no directory entry (such a tag ends at its first \">\", so it is never a "
                                "two-part tag): " + outcome});
        return false;
    }
    return true;
}

// The checks of one entry do not stop each other: a short entry, a bad target and two stray marks
// can all be reported for the same shortcut.
void CheckShortcuts(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    const auto& entries = script.state.ShortcutEntries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string place = script.EntryPlace(DesktopSection, i);
        // Five cuts for six fields: the folder, the last one, stays in the rest.
        const Cut cut = CutEntry(entries[i], 5);
        const std::string& target = cut.fields[1];
        // "App~<BIN>\app.exe~X" has two separators and is reported as holding 3 of the 6 fields.
        if (Separators(entries[i]) < 5) {
            findings.push_back({Severity::Warning, place,
                                "the entry holds " + std::to_string(Separators(entries[i]) + 1) +
                                    " of the 6 fields (name~target~desktop~start menu~icon~folder): the missing "
                                    "ones repeat the last one given"});
        }
        // The icon is looked at only when the target's tag resolves, because the message reads the
        // directory DirOf gives for that tag and would otherwise go through a null pointer.
        if (CheckTaggedPath(target, model, place, "the target", "no shortcut is made", findings)) {
            const auto targetTag = wizard::SplitTaggedPath(target).tag;
            const auto icon = wizard::SplitTaggedPath(cut.fields[4]);
            // An icon without a tag, or with the target's own, leads to the directory it names or
            // implies, so only a differing tag is worth a warning.
            if (!icon.tag.empty() && icon.tag != targetTag) {
                findings.push_back({Severity::Warning, place,
                                    "the icon's own tag " + icon.tag + " is not looked at: the icon is taken from " +
                                        model.DirOf(targetTag)->directory + "\\" + icon.path +
                                        ", the directory of the target's tag"});
            }
        }
        if (IsStrayMark(cut.fields[2])) {
            findings.push_back({Severity::Warning, place,
                                "the desktop mark " + Quoted(cut.fields[2]) +
                                    " is not \"X\": no desktop shortcut is offered"});
        }
        if (IsStrayMark(cut.fields[3])) {
            findings.push_back({Severity::Warning, place,
                                "the Start menu mark " + Quoted(cut.fields[3]) +
                                    " is not \"X\": no Start menu shortcut is offered"});
        }
    }
}

void CheckIniValues(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    const auto& entries = script.state.IniEntries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Two fields come off the front and the tagged path is the rest, so a "~" inside the path
        // does not cut it short. The result is not needed, as no later step depends on the tag.
        CheckTaggedPath(CutEntry(entries[i], 2).rest, model, script.EntryPlace(IniSetupSection, i), "the value",
                        "it is not written", findings);
    }
}

// The launch program's tag is replaced by its directory as the engine does
// it, entry by entry: a tag anywhere but at the front garbles the path.
void CheckLaunchProgram(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    // A copy, because RewriteLaunchProgram changes the path in place and the script's state must
    // stay as read.
    std::string launch = script.state.LaunchProgram;
    if (launch.empty()) return;
    const std::string place =
        Place(shell::MainSection, "Launch", script.WrittenValue(shell::MainSection, "Launch").value_or(""));
    bool replaced = false;
    // Every entry is tried in order, and a later one searches the path as earlier ones have
    // already rewritten it.
    for (const auto& dir : model.dirs) {
        // An empty tag would be found at position 0 of any path and count as a replacement.
        if (dir.tag.empty()) continue;
        // The tags are upper-cased, so the search runs on an upper-cased copy; upper-casing keeps
        // the length, so the position holds for the path itself.
        const std::size_t at = sys::UpperAscii(launch).find(dir.tag);
        if (at == std::string::npos) continue;
        wizard::RewriteLaunchProgram(launch, dir);
        // The position was taken before the rewrite, while the message quotes the path after it.
        // In "run <BIN>\app.exe" the tag stands at 4 and is 5 characters long, so "run <" is what
        // gets cut. The return keeps later entries from adding findings about the garbled path.
        if (at != 0) {
            findings.push_back({Severity::Error, place,
                                "the tag " + dir.tag + " stands inside the program's path, not at its front: as "
                                "many characters as the tag is long are cut from the front, and " +
                                    Quoted(launch) + " is launched"});
            return;
        }
        replaced = true;
    }
    // Reached with nothing replaced, a path that opens with a complete tag names an unknown one; a
    // plain path without a tag is left alone.
    if (!replaced && launch.starts_with("<") && launch.find('>') != std::string::npos) {
        findings.push_back({Severity::Error, place,
                            "its tag " + sys::UpperAscii(launch.substr(0, launch.find('>') + 1)) +
                                " names no directory entry: the program is launched as written, which fails"});
    }
}

}  // namespace

// Runs the checks in the order of the script's sections, which is the order the findings are
// printed in; the uninstaller check follows "Files" although it looks at the workstation list too.
void CheckEntries(const ScriptView& script, const ModelInstall& model, Findings& findings) {
    CheckFileList(script, model, FilesSection, findings);
    CheckUninstaller(script, model, findings);
    CheckShortcuts(script, model, findings);
    CheckIniValues(script, model, findings);
    CheckFileList(script, model, WorkStationSection, findings);
    CheckLaunchProgram(script, model, findings);
}

}  // namespace zuv::lint

/*
 * Rebuilds a plan from the recorded events of one installation run. Report walks the events once,
 * in order: each log line is matched by its beginning and handed to the method that takes it
 * apart, and boxes become either a mark on the next file or a message. Order matters, since
 * directory lines are paired with the script's entries by counting and a failure line belongs to
 * the directory before it. Links, the uninstall record, registry values and the launch directory
 * are looked up on the run's machine, as the log does not hold them. Paths for display get the
 * shell folders' names, while CopiedFiles keeps them real.
 */
#include "plan/engine_report.h"

#include <algorithm>
#include <optional>

#include "shell/path_parts.h"
#include "shell/split_field.h"
#include "shell/windows_dir.h"
#include "sys/ascii.h"

namespace zuv::plan {

namespace {

// The beginnings of the engine's log lines, in the order of its steps.
const std::string InstallingLine = "Installing ";
const std::string ResolvedLine = "Resolved ";
const std::string DirectoryFailureLine = "Could not create directory ";
const std::string InstallTypeLine = "Install type: ";
const std::string CopiedLine = "Copied ";
const std::string CopyFailureLine = "Could not copy ";
const std::string ShortcutLine = "Created shortcut ";
const std::string ShortcutFailureLine = "Could not create the shortcuts of ";
// Ends in "[" to tell an INI entry from the other lines that begin with "Wrote "; ReadLine gives
// the bracket back to the entry.
const std::string IniLine = "Wrote [";
const std::string IniFailureLine = "Could not write the INI entries ";
const std::string RecordLine = "Wrote the uninstall record ";
const std::string RegistryLine = "Wrote the registry entry HKEY_LOCAL_MACHINE\\";
const std::string StartedLine = "Started ";
const std::string StartFailureLine = "Could not start ";

// Registry values that depend on the day of the installation and on the
// bytes it wrote: the plan knows neither, its files being empty, and says
// what they hold instead.
std::string RegistryValue(const std::string& value) {
    if (value.starts_with("InstallDate=")) return "InstallDate=(the day of the installation)";
    if (value.starts_with("EstimatedSize=")) return "EstimatedSize=(the kilobytes the installation wrote)";
    return value;
}

struct CopyLine {
    std::string name;  // of the work copy
    std::string target;
    bool failed = false;
    std::string reason;  // why it failed
};

// The text of a copy line after "<work directory>\": the file's name,
// " to ", and the target, which ends in "\" and the name, then for a copy
// that failed " (" reason ")". The name itself may hold " to ".
std::optional<CopyLine> SplitCopy(const std::string& text, bool failed) {
    // Tries each " to " until the target ends in the name before it. For "a to b.txt to C:\APP\a
    // to b.txt" the first try takes "a" as the name, but the rest does not end in "\a"; the second
    // takes "a to b.txt", and the rest ends in "\a to b.txt".
    for (std::size_t to = text.find(" to "); to != std::string::npos; to = text.find(" to ", to + 1)) {
        const std::string nameEnd = "\\" + text.substr(0, to);
        const std::string rest = text.substr(to + 4);
        if (!failed) {
            if (rest.ends_with(nameEnd)) return CopyLine{text.substr(0, to), rest, false, ""};
            continue;
        }
        // In "A.TXT to C:\APP\A.TXT (disk full)" the rest after " to " has "\A.TXT (" at 6. The
        // target is its first 12 characters, the reason starts at 14 and stops before the closing
        // bracket, giving "disk full".
        const std::size_t at = rest.find(nameEnd + " (");
        if (at != std::string::npos && rest.ends_with(")")) {
            const std::size_t reason = at + nameEnd.size() + 2;
            return CopyLine{text.substr(0, to), rest.substr(0, at + nameEnd.size()), true,
                            rest.substr(reason, rest.size() - 1 - reason)};
        }
    }
    return std::nullopt;
}

// The line's copy, when it is a line of the file pass (or of the setup's
// own copies).
std::optional<CopyLine> CopyOf(const EngineRun& run, const std::string& line) {
    // The work directory is part of the beginning that must match, so a line about a copy from
    // anywhere else is not taken for one of these.
    const std::string work = run.state.WorkDir + "\\";
    for (const bool failed : {false, true}) {
        const std::string start = (failed ? CopyFailureLine : CopiedLine) + work;
        if (line.starts_with(start)) return SplitCopy(line.substr(start.size()), failed);
    }
    return std::nullopt;
}

class Report {
public:
    Report(const EngineRun& run, const WorkSizes& sizes) : run_(run), sizes_(sizes) {}

    // Meant to be called once per Report: the plan, the directory count and the folders met build
    // up in the members as the events are read.
    Plan Read() {
        plan_.failure = run_.failure;
        plan_.sizesKnown = sizes_.known;
        const auto& events = run_.events;
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i].kind == EngineEvent::Kind::Log) {
                ReadLine(events[i].text);
                continue;
            }
            // A question right before a copy is whether to overwrite the file.
            const bool beforeCopy = i + 1 < events.size() && events[i + 1].kind == EngineEvent::Kind::Log &&
                                    CopyOf(run_, events[i + 1].text);
            if (beforeCopy) {
                asked_ = true;
            } else {
                plan_.messages.push_back(events[i].text);
            }
        }
        return plan_;
    }

private:
    void ReadLine(const std::string& line) {
        if (const auto copy = CopyOf(run_, line)) {
            // The size is looked up by the name of the work copy, not by the target. The mark left
            // by a question is used up here, so it counts for this one file only.
            plan_.files.push_back({Named(copy->target), sizes_.Of(copy->name), asked_, copy->failed ? copy->reason : ""});
            asked_ = false;
        } else if (line.starts_with(InstallingLine)) {
            plan_.installing = line;
        } else if (line.starts_with(ResolvedLine)) {
            // Beginnings are compared in turn and the first match wins; a line that matches none
            // is left out of the plan.
            Resolved(line.substr(ResolvedLine.size()));
        } else if (line.starts_with(DirectoryFailureLine) && !plan_.directories.empty()) {
            // The check for an earlier directory is what lets DirectoryFailure use the last
            // element without testing for an empty list.
            DirectoryFailure(line.substr(DirectoryFailureLine.size()));
        } else if (line.starts_with(InstallTypeLine)) {
            plan_.installType = line.substr(InstallTypeLine.size());
        } else if (line.starts_with(ShortcutLine)) {
            Shortcut(line.substr(ShortcutLine.size()));
        } else if (line.starts_with(ShortcutFailureLine)) {
            PlannedShortcut failed;
            failed.failure = line.substr(ShortcutFailureLine.size());
            plan_.shortcuts.push_back(failed);
        } else if (line.starts_with(IniLine)) {
            // One less than the length of the beginning keeps the "[" that opens the section name.
            IniEntry(line.substr(IniLine.size() - 1));
        } else if (line.starts_with(IniFailureLine)) {
            plan_.iniFailure = line.substr(IniFailureLine.size());
        } else if (line.starts_with(RecordLine)) {
            Record(line.substr(RecordLine.size()));
        } else if (line.starts_with(RegistryLine)) {
            Registry(line.substr(RegistryLine.size()));
        } else if (line.starts_with(StartedLine) || line.starts_with(StartFailureLine)) {
            Launch(line.starts_with(StartedLine));
        }
    }

    // "<TAG> to <directory>", the tag that of the next directory entry.
    void Resolved(const std::string& text) {
        // A copy, so that splitting the field off leaves the run's own entry as it was. With more
        // lines than entries it is empty, and the whole text is then kept as the directory without
        // a tag.
        std::string entry = directoryIndex_ < run_.state.DirectoryEntries.size()
                                ? run_.state.DirectoryEntries[directoryIndex_]
                                : "";
        // Counts every resolved line, matched or not, so that later lines stay paired with their
        // entries.
        ++directoryIndex_;
        std::string tag;
        shell::SplitField(entry, '~', tag);
        // The expected tag is compared rather than " to " searched for, since the tag or the
        // directory may hold those words too.
        const std::string start = sys::UpperAscii(tag) + " to ";
        if (text.starts_with(start)) {
            plan_.directories.push_back({sys::UpperAscii(tag), Named(text.substr(start.size())), ""});
        } else {
            plan_.directories.push_back({"", Named(text), ""});
        }
    }

    // "<directory> (<reason>)", right after the directory was resolved.
    void DirectoryFailure(const std::string& text) {
        PlannedDirectory& last = plan_.directories.back();
        // The last " (" is used because a directory may hold one itself, as "C:\Program Files
        // (x86)" does. "C:\APP (access denied)" gives "access denied"; text without the brackets
        // is kept whole as the reason.
        const std::size_t open = text.rfind(" (");
        last.failure = open != std::string::npos && text.ends_with(")")
                           ? text.substr(open + 2, text.size() - open - 3)
                           : text;
    }

    // A link, after the program folder it lies in when that is new.
    void Shortcut(const std::string& linkFile) {
        std::string folder = shell::ExtractFilePath(linkFile);
        // The path ends in "\", while the shell folders and the folders met are held without it;
        // it has to go before they are compared.
        if (!folder.empty()) folder.pop_back();
        const auto sameFolder = [&](const std::string& known) { return sys::EqualsIgnoringCase(known, folder); };
        const bool shellFolder = std::any_of(run_.shellFolders.begin(), run_.shellFolders.end(),
                                             [&](const FolderName& shell) { return sameFolder(shell.path); });
        // A program folder is listed once, ahead of its first link, and a folder differing only in
        // case counts as the same. Links lying directly in a shell folder get no such entry.
        if (!shellFolder && std::none_of(folders_.begin(), folders_.end(), sameFolder)) {
            folders_.push_back(folder);
            PlannedShortcut programFolder;
            programFolder.programFolder = Named(folder);
            plan_.shortcuts.push_back(programFolder);
        }
        PlannedShortcut shortcut;
        shortcut.linkFile = Named(linkFile);
        // The log names only the link file, so program and icon come from the link on the machine.
        // When it cannot be loaded both stay empty, and the shortcut is still listed.
        if (const auto link = run_.machine->LoadShellLink(linkFile)) {
            shortcut.program = Named(link->path);
            shortcut.icon = Named(link->iconLocation);
        }
        plan_.shortcuts.push_back(shortcut);
    }

    // "[<section>] <key>=<value> to <INI file>"; the profile functions take
    // a bare file name as one in the Windows directory.
    void IniEntry(const std::string& text) {
        const std::string& name = run_.state.IniFileName;
        // The whole ending is matched, as a value may hold " to " itself. With the name APP.INI,
        // both " to C:\WINDOWS\APP.INI" and " to APP.INI" are recognised; when neither fits, the
        // text is kept uncut and the INI file is not set.
        for (const std::string& file : {shell::GetWindowsDir(*run_.machine) + "\\" + name, name}) {
            const std::string end = " to " + file;
            if (text.ends_with(end)) {
                plan_.iniFile = Named(file);
                plan_.iniEntries.push_back(text.substr(0, text.size() - end.size()));
                return;
            }
        }
        plan_.iniEntries.push_back(text);
    }

    void Record(const std::string& file) {
        plan_.recordFile = Named(file);
        plan_.record = wizard::ReadUninstallRecord(*run_.machine, file);
        // Without a readable record the plan still names the file where it was written.
        if (!plan_.record) return;
        // Only the plan's copy of the record is changed; the file on the machine keeps the real
        // paths.
        for (auto* keys : {&plan_.record->files, &plan_.record->folders}) {
            for (std::string& key : *keys) key = Named(key);
        }
    }

    void Registry(const std::string& key) {
        plan_.registryKey = key;
        // The closing "\" keeps out a neighbouring key whose name merely begins with this one,
        // such as App2 beside App.
        const std::string start = key + "\\";
        for (const std::string& line : run_.machine->RegistryListing()) {
            if (!line.starts_with(start)) continue;
            const std::string value = line.substr(start.size());
            plan_.registryValues.push_back(Named(RegistryValue(value)));
        }
    }

    void Launch(bool started) {
        const auto& launches = run_.machine->Launches();
        // The directory is that of the last launch the machine recorded, or empty when it recorded
        // none; the program comes from the setup state, not from the log line.
        const std::string directory = launches.empty() ? "" : launches.back().directory;
        plan_.launch = PlannedLaunch{Named(run_.state.LaunchProgram), Named(directory), started};
    }

    // A path below one of the shell's folders, named by that folder.
    std::string Named(const std::string& path) const {
        // The first folder that fits is used, compared without regard to case. The match must end
        // at the path's end or at a "\": with Z:\Desktop as a shell folder, "Z:\Desktop\App.lnk"
        // becomes "<Desktop>\App.lnk", but "Z:\Desktop2" is left alone.
        for (const FolderName& folder : run_.shellFolders) {
            const std::size_t length = folder.path.size();
            if (path.size() >= length && sys::EqualsIgnoringCase(path.substr(0, length), folder.path) &&
                (path.size() == length || path[length] == '\\')) {
                return folder.name + path.substr(length);
            }
        }
        return path;
    }

    // Held by reference, so the run and the sizes must outlive the Report.
    const EngineRun& run_;
    const WorkSizes& sizes_;
    Plan plan_;
    std::size_t directoryIndex_ = 0;
    // An overwrite question was met and its copy line has not been read yet.
    bool asked_ = false;
    std::vector<std::string> folders_;  // the program folders met so far
};

}  // namespace

std::optional<std::uint64_t> WorkSizes::Of(const std::string& name) const {
    // Keys are upper-cased when the map is filled, so the name must be too. A name without an
    // entry gives no size rather than 0, which would pass for an empty file.
    const auto size = bytes.find(sys::UpperAscii(name));
    if (size == bytes.end()) return std::nullopt;
    return size->second;
}

// The Report lives only for this call, and the plan is returned by value, so it does not depend on
// the run afterwards.
Plan ReportOf(const EngineRun& run, const WorkSizes& sizes) { return Report(run, sizes).Read(); }

std::vector<std::string> CopiedFiles(const EngineRun& run) {
    std::vector<std::string> files;
    for (const EngineEvent& event : run.events) {
        if (event.kind != EngineEvent::Kind::Log) continue;
        const auto copy = CopyOf(run, event.text);
        // Failed copies are left out, as nothing landed at their targets. The targets stay real
        // paths, because MakePlan puts files there on the machine of its second run.
        if (copy && !copy->failed) files.push_back(copy->target);
    }
    return files;
}

}  // namespace zuv::plan

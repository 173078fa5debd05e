/*
 * Carries out one planned step at a time: asks the safety rules, calls the system, and reports the
 * outcome instead of stopping at a failure, so later steps still run. Recorded paths are made full
 * before they are judged. The steps share one piece of state, whether the installation directory
 * was found empty but for the record and the uninstaller; the InstallDir step sets it and the
 * Program step reads it, so they must come in that order.
 */
#include "uninstaller/remover.h"

#include "sys/ascii.h"

namespace zuv::uninstaller {

namespace {

const std::string NotAFullPath = "not a full path";

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

std::string Join(const std::string& directory, const std::string& name) {
    return directory.ends_with("\\") ? directory + name : directory + "\\" + name;
}

// A missing file and a missing folder on the way to it both mean that there is nothing left to
// remove, which is no problem for the user.
bool IsAbsence(sys::Error error) { return error == sys::Error::FileNotFound || error == sys::Error::PathNotFound; }

}  // namespace

Remover::Remover(sys::System& system, const RemovalSafety& safety, const InstallPlaces& places,
                 ProgramRemoval& programRemoval, RemovalReport& report)
    : system_(system), safety_(safety), places_(places), programRemoval_(programRemoval), report_(report) {}

void Remover::Carry(const RemovalStep& step) {
    switch (step.kind) {
    case StepKind::Recorded: RemoveRecorded(step.target); break;
    case StepKind::Folder: RemoveFolder(step.target); break;
    case StepKind::FileDir: RemoveFileDir(step.target); break;
    case StepKind::SetupDir:
        // Below a directory that is not the installation's own, "Setup" is
        // not the installation's either.
        if (safety_.WhyKeepFolder(places_.installDir).empty()) RemoveFolder(step.target);
        break;
    case StepKind::InstallDir: CheckInstallDir(); break;
    case StepKind::RegistryEntry: RemoveRegistryEntry(step.target); break;
    case StepKind::Record: DeleteExact(step.target); break;
    case StepKind::Program: RemoveProgram(); break;
    }
}

// Keeps a recorded path or a pattern such as "*.*" from deleting the record early or trying to
// delete the running program. Case is ignored, as the record may spell the names differently.
bool Remover::HasOwnStep(const std::string& path) const {
    return sys::EqualsIgnoringCase(path, places_.recordFile) || sys::EqualsIgnoringCase(path, places_.programFile);
}

void Remover::RemoveRecorded(const std::string& key) {
    const std::size_t slash = key.rfind('\\');
    // Without a backslash slash is npos, and adding 1 wraps it to 0, so the name is the whole key.
    const std::string name = key.substr(slash + 1);
    if (!HasWildcard(name)) {
        const auto path = safety_.FullPath(key);
        if (!path) return report_.Add(Outcome::Refused, key, NotAFullPath);
        if (HasOwnStep(*path)) return;
        return DeleteExact(*path);
    }
    // The backslash is kept in the directory: "C:\*.tmp" must give "C:\", since FullPath turns
    // down a bare "C:".
    const auto directory = slash == std::string::npos ? std::nullopt : safety_.FullPath(key.substr(0, slash + 1));
    if (!directory) return report_.Add(Outcome::Refused, key, NotAFullPath);
    DeleteMatching(*directory, name);
}

void Remover::DeleteMatching(const std::string& directory, const std::string& name) {
    const std::string pattern = Join(directory, name);
    const RemovalSafety::PatternRule rule = safety_.ForPattern(directory, name);
    switch (rule.use) {
    case RemovalSafety::PatternUse::Refuse: return report_.Add(Outcome::Refused, pattern, rule.detail);
    // ForPattern has already looked for links on the way to this directory, so the shortcut can be
    // deleted directly.
    case RemovalSafety::PatternUse::LinkOnly: return DeleteOne(rule.detail);
    case RemovalSafety::PatternUse::Follow: break;
    }
    // Files only, hidden ones too; a pattern never reaches into subdirectories.
    const auto found = system_.FindFiles(pattern, sys::attr::Hidden | sys::attr::System);
    // A pattern without a match is logged once, as absent, and is not a problem.
    if (found.empty()) return report_.Add(Outcome::Absent, pattern);
    for (const sys::FoundFile& file : found) {
        const std::string path = Join(directory, file.name);
        // WhyKeepFile is not needed for each match: ForPattern has checked the directory for
        // links, and it never allows Follow in a root, the Windows or the system directory, where
        // files are kept by name.
        if (!HasOwnStep(path)) DeleteOne(path);
    }
}

void Remover::DeleteExact(const std::string& path) {
    const std::string why = safety_.WhyKeepFile(path);
    if (!why.empty()) return report_.Add(Outcome::Refused, path, why);
    DeleteOne(path);
}

void Remover::DeleteOne(const std::string& path) {
    if (system_.DeleteFile(path)) return report_.Add(Outcome::Removed, path);
    // Taken right after the failed call, before another system call can replace it.
    const sys::Error error = system_.LastError();
    if (IsAbsence(error)) return report_.Add(Outcome::Absent, path);
    report_.Add(Outcome::NotRemoved, path, sys::ErrorText(error));
}

void Remover::RemoveFolder(const std::string& recorded) {
    const auto directory = safety_.FullPath(recorded);
    if (!directory) return report_.Add(Outcome::Refused, recorded, NotAFullPath);
    const std::string why = safety_.WhyKeepFolder(*directory);
    // From here on the report names the full path, so that the user sees which folder was really
    // meant.
    if (!why.empty()) return report_.Add(Outcome::Refused, *directory, why);
    if (system_.RemoveDirectory(*directory)) return report_.Add(Outcome::Removed, *directory);
    const sys::Error error = system_.LastError();
    if (IsAbsence(error)) return report_.Add(Outcome::Absent, *directory);
    report_.Add(Outcome::NotRemoved, *directory, sys::ErrorText(error));
}

void Remover::RemoveFileDir(const std::string& recorded) {
    const auto directory = safety_.FullPath(recorded);
    // Compared again after FullPath has resolved "..": a recorded "C:\App\..\Other\a.txt" looks as
    // if it lay below "C:\App", but its directory is "C:\Other" and is refused.
    const bool belowInstallDir =
        directory && sys::UpperAscii(*directory).starts_with(sys::UpperAscii(places_.installDir) + "\\");
    if (!belowInstallDir) return report_.Add(Outcome::Refused, recorded, "not below the installation directory");
    RemoveFolder(*directory);
}

void Remover::CheckInstallDir() {
    // What is listed in it must be its own, not what a link leads to.
    std::string why = safety_.WhyKeepFolder(places_.installDir);
    // WhyKeepFolder looks for links only above the directory; this call includes the directory
    // itself.
    if (why.empty()) why = safety_.WhyNotThrough(places_.installDir);
    if (!why.empty()) return report_.Add(Outcome::Refused, places_.installDir, why);
    // Subdirectories and hidden entries count as well, since anything left would keep the
    // directory from being removed.
    for (const sys::FoundFile& entry : system_.FindFiles(Join(places_.installDir, "*"), sys::attr::AnyFile)) {
        if (entry.name == "." || entry.name == ".." || HasOwnStep(Join(places_.installDir, entry.name))) continue;
        return report_.Add(Outcome::NotRemoved, places_.installDir, sys::ErrorText(sys::Error::DirectoryNotEmpty));
    }
    // Set only when neither a safety rule nor a leftover entry returned earlier; in those cases
    // the directory has already been reported.
    installDirLeftEmpty_ = true;
}

void Remover::RemoveRegistryEntry(const std::string& key) {
    const std::string item = "HKEY_LOCAL_MACHINE\\" + key;
    const std::string why = safety_.WhyKeepRegistryKey(key);
    // The key goes to the system without the root's name, which is added only for the report.
    if (!why.empty()) return report_.Add(Outcome::Refused, item, why);
    if (system_.DeleteRegistryKey(key)) return report_.Add(Outcome::Removed, item);
    const sys::Error error = system_.LastError();
    if (IsAbsence(error)) return report_.Add(Outcome::Absent, item);
    report_.Add(Outcome::NotRemoved, item, sys::ErrorText(error));
}

void Remover::RemoveProgram() {
    const std::string why = safety_.WhyKeepFile(places_.programFile);
    if (!why.empty()) return report_.Add(Outcome::Refused, places_.programFile, why);
    // An empty directory asks for the program file alone to be removed. The directory then needs
    // no second report here, as CheckInstallDir has given its reason.
    const std::string directory = installDirLeftEmpty_ ? places_.installDir : "";
    std::string reason;
    if (!programRemoval_.RemoveAfterExit(places_.programFile, directory, reason)) {
        report_.Add(Outcome::NotRemoved, places_.programFile, reason);
        // The directory cannot go while the program file stays in it, so it is listed as a problem
        // with the same reason.
        if (!directory.empty()) report_.Add(Outcome::NotRemoved, directory, reason);
        return;
    }
    // Deferred is logged as a promise: the removal has been arranged but has not happened yet.
    report_.Add(Outcome::Deferred, places_.programFile);
    if (!directory.empty()) report_.Add(Outcome::Deferred, directory);
}

}  // namespace zuv::uninstaller

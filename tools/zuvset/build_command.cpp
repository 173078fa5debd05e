// zuvset build: the given files as one archive, or the archives of a
// manifest, written as a segmented set. Each member keeps its source's
// date and attributes. With a script, a whole distribution: the script
// checked first, install.exe, the script and the licence beside the set,
// the uninstaller in it when the script installs one, and with --floppies
// one directory per disk.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>

#include "archive/member_name.h"
#include "distribution.h"
#include "lint/lint.h"
#include "manifest.h"
#include "media/set_builder.h"
#include "options.h"
#include "private_directory.h"
#include "progress_line.h"
#include "runtime_files.h"
#include "set_session.h"
#include "sys/ascii.h"
#include "sys/platform.h"
#include "uninstaller_member.h"
#include "wizard/file_entry.h"

namespace zuv::zuvset {

namespace {

namespace fs = std::filesystem;

// With no separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is kept:
// "C:\src\a.txt", "C:a.txt" and "a.txt" all give "a.txt".
std::string BareName(const std::string& path) { return path.substr(path.find_last_of("\\/:") + 1); }

// The member for a source file, dated and with the attributes the file has.
media::SetMember MemberFor(sys::System& system, const std::string& source, const std::string& storedName,
                           archive::TCompressionMethod method) {
    const auto found = system.FindFiles(source, sys::attr::AnyFile);
    // The search may return several entries, so one spelled exactly like the source is preferred
    // and the first is the fallback. An empty FoundFile takes the place of a missing one, which
    // keeps front() from being called on an empty list.
    const auto exact = std::find_if(found.begin(), found.end(),
                                    [&](const sys::FoundFile& f) { return f.name == BareName(source); });
    const auto& file = exact != found.end() ? *exact : found.empty() ? sys::FoundFile{} : found.front();
    // A directory is refused with the same message as a missing file, since only a file's bytes
    // can become a member.
    if (found.empty() || (file.attributes & sys::attr::Directory) != 0) {
        throw media::ESetBuildError(source + ": no such file");
    }
    // Only these four attribute bits reach the set; the mask is applied before the value is
    // narrowed to 16 bits.
    const auto kept = sys::attr::ReadOnly | sys::attr::Hidden | sys::attr::System | sys::attr::Archive;
    return {source, storedName, method, file.lastWrite, static_cast<std::uint16_t>(file.attributes & kept)};
}

// Stored names must stay below the template's directory and be told apart
// from one another, as the reader matches them without regard to case.
void CheckStoredNames(const media::SetArchive& archive, std::size_t index) {
    // Names already met in this archive, in upper case. The list starts anew with each call, so
    // two archives may hold the same stored name.
    std::vector<std::string> seen;
    for (const auto& member : archive.members) {
        const std::string where = "archive " + std::to_string(index + 1) + ": stored name \"" + member.storedName + "\"";
        if (member.storedName.empty() || !archive::NameStaysInTarget(member.storedName)) {
            throw media::ESetBuildError(where + " must be a relative path that stays below the template's directory");
        }
        // "Readme.txt" and "README.TXT" both become "README.TXT" here, so the second is refused.
        const std::string upper = sys::UpperAscii(member.storedName);
        if (std::find(seen.begin(), seen.end(), upper) != seen.end()) {
            throw media::ESetBuildError(where + " appears twice");
        }
        seen.push_back(upper);
    }
}

// The record length used where none is given: names of 10 and 25 characters give 25. Starting from
// 1 keeps it above zero for an archive without members, and the cap holds it to MaxTextLength.
std::int32_t LongestName(const media::SetArchive& archive) {
    std::size_t longest = 1;
    for (const auto& member : archive.members) longest = std::max(longest, member.storedName.size());
    return static_cast<std::int32_t>(std::min<std::size_t>(longest, media::MaxTextLength));
}

// Puts all the files into a single archive with the command line's settings. Directories are
// dropped from the stored names, so "a\x.txt" and "b\x.txt" both become "x.txt" and
// CheckStoredNames later stops the build.
std::vector<media::SetArchive> ArchivesOfFiles(sys::System& system, const BuildOptions& options) {
    media::SetArchive archive;
    archive.templateText = options.templateText;
    archive.method = options.method;
    archive.key = options.key;
    archive.lockLevel = options.lock;
    for (const auto& file : options.files) {
        archive.members.push_back(MemberFor(system, SetSession::FullPath(file), BareName(file), options.method));
    }
    archive.recordLength = LongestName(archive);
    return {archive};
}

// Settings are resolved from the narrowest outwards: a file's own method, then its archive's, then
// the command line's. Key and lock level have only the last two steps.
std::vector<media::SetArchive> ArchivesOfManifest(sys::System& system, const BuildOptions& options) {
    std::ifstream in(options.manifest, std::ios::binary);
    if (!in) throw media::ESetBuildError(options.manifest + ": cannot be read");
    const fs::path base = fs::absolute(options.manifest).parent_path();
    std::vector<media::SetArchive> archives;
    for (const auto& described : ReadManifest(in, options.manifest)) {
        media::SetArchive archive;
        archive.templateText = described.templateText;
        archive.method = described.method.value_or(options.method);
        archive.key = described.key.value_or(options.key);
        archive.lockLevel = described.lock.value_or(options.lock);
        for (const auto& file : described.files) {
            // Sources are taken relative to the manifest's directory, not the current one; an
            // absolute source replaces base altogether. The ".." parts are folded in the text
            // alone, without looking at the disk.
            const std::string source = (base / fs::path(file.source)).lexically_normal().string();
            archive.members.push_back(MemberFor(system, source, file.storedName, file.method.value_or(archive.method)));
        }
        if (described.uninstaller) {
            archive.members.push_back(
                MemberFor(system, UninstallerSource(system, options), UninstallerMemberName, archive.method));
        }
        // Reckoned after the uninstaller has joined, so its name counts too. A length given in the
        // manifest is used as it stands, even if a name is longer.
        archive.recordLength = described.recordLength.value_or(LongestName(archive));
        archives.push_back(archive);
    }
    return archives;
}

// The script's findings, printed as zuvset lint prints them; errors stop
// the build unless it is forced.
void LintBeforeBuilding(const lint::ScriptView& script, const BuildOptions& options) {
    // The findings are printed before the force option is looked at, so a forced build still shows
    // its errors.
    const std::size_t errors = lint::PrintFindings(lint::LintScript(script));
    if (errors > 0 && !options.force) {
        throw media::ESetBuildError(options.script + ": " + std::to_string(errors) + " error" +
                                    (errors == 1 ? "" : "s") + " (above); mend the script, or build with --force");
    }
}

// Whether an entry of the script's file lists installs the file name.
bool Installs(const shell::SetupState& state, const std::string& name) {
    // Both lists are searched, because an entry in either one is enough to need the file in the
    // set.
    for (const auto* list : {&state.FileEntries, &state.WorkstationFileEntries}) {
        for (const std::string& entry : *list) {
            if (sys::EqualsIgnoringCase(wizard::SplitFileEntry(entry).name, name)) return true;
        }
    }
    return false;
}

// Every file of the distribution's directories with its size.
void PrintDistribution(const std::vector<std::string>& directories) {
    for (const std::string& directory : directories) {
        std::printf("%s:\n", directory.c_str());
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(directory)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
        // directory_iterator promises no order, so the paths are sorted to make the listing the
        // same on each run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::printf("  %-16s %10ju bytes\n", file.filename().string().c_str(), fs::file_size(file));
        }
    }
}

}  // namespace

// Everything that can be checked from the inputs comes first: script, sources and stored names are
// settled before the output directory is created, so a build refused there leaves no output
// behind. Segments are written next, and only then are the setup files placed beside them.
int RunBuild(const BuildOptions& options) {
    const auto system = sys::CreatePlatformSystem();
    std::optional<SetupFiles> setup;
    bool withUninstaller = options.withUninstaller;
    if (!options.script.empty()) {
        const auto script = lint::ReadScript(*system, SetSession::FullPath(options.script));
        LintBeforeBuilding(script, options);
        // The uninstaller is added if the option asks for it or the script installs it; a script
        // that installs a file the set lacks could not be carried out.
        withUninstaller = withUninstaller || Installs(script.state, UninstallerMemberName);
        setup = SetupFiles{RuntimeFile(*system, options, "install.exe"), SetSession::FullPath(options.script),
                           options.license.empty() ? "" : SetSession::FullPath(options.license)};
    }
    auto archives =
        options.manifest.empty() ? ArchivesOfFiles(*system, options) : ArchivesOfManifest(*system, options);
    // A manifest may have placed the uninstaller already, in whichever archive it chose; then no
    // second copy is added.
    if (withUninstaller && !HoldsUninstaller(archives)) {
        media::SetArchive& first = archives.front();
        first.members.push_back(
            MemberFor(*system, UninstallerSource(*system, options), UninstallerMemberName, first.method));
        // Taking the larger value keeps a longer length set by the manifest, while still making
        // room for the uninstaller's name.
        first.recordLength = std::max(first.recordLength, LongestName(first));
    }
    // Run after the uninstaller is added, so a clash between its name and a given file is caught
    // as well.
    for (std::size_t i = 0; i < archives.size(); ++i) CheckStoredNames(archives[i], i);

    const std::string output = SetSession::FullPath(options.output);
    fs::create_directories(output);
    // Must live until BuildSet has returned, as the builder is given its path to work in.
    const PrivateDirectory work;
    ProgressLine progress;
    std::size_t members = 0;
    // On the first floppy the setup files take room from the first segment.
    const std::int64_t firstSegmentSize = setup && options.floppies ? FirstSegmentSize(options.segmentSize, *setup) : 0;
    const auto built = media::BuildSet(
        *system, {output, options.base, options.segmentSize, work.Path().string(), firstSegmentSize}, archives,
        [&](std::size_t archive, std::size_t, const media::SetMember& member) {
            progress.Show("archive " + std::to_string(archive + 1) + "/" + std::to_string(archives.size()) + ": " +
                          member.storedName);
            // Counted as the builder reports each member, so the summary below tells what was
            // processed.
            ++members;
        });
    // Takes the progress line away before the summary is printed in its place.
    progress.Clear();
    std::printf("%zu segment files written to %s (%zu archives, %zu members)\n", built.segmentFiles.size(),
                output.c_str(), archives.size(), members);
    if (built.storedForSize > 0) {
        std::printf("%zu member%s stored uncoded: coding would have made %s larger\n", built.storedForSize,
                    built.storedForSize == 1 ? "" : "s", built.storedForSize == 1 ? "it" : "them");
    }
    // Without a script the segments stay as the builder wrote them and no listing is printed.
    if (setup) {
        std::vector<std::string> segmentNames;
        // LayOutDistribution joins these names to the output directory itself, so the paths are
        // cut down first.
        for (const std::string& file : built.segmentFiles) segmentNames.push_back(BareName(file));
        PrintDistribution(LayOutDistribution(output, segmentNames, *setup, options.floppies));
    }
    return 0;
}

}  // namespace zuv::zuvset

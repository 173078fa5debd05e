/*
 * Turns "tag~path" entries into directories and cuts or rewrites texts that carry such a tag. Tags
 * are upper-cased before any comparison, so the script's case does not matter. The installation
 * directory is looked up first and handed to the resolution of each entry, whose rules are tried
 * from exact tags to partial matches.
 */
#include "wizard/directory_tags.h"

#include "shell/split_field.h"
#include "sys/ascii.h"

namespace zuv::wizard {

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Rule 6: the first base tag the two-part tag names, in this order.
ResolvedDir BelowBase(const std::string& tag, const std::string& path, const TagBases& bases,
                      const std::string& installDir) {
    // The closing ">" is part of the match, so "<WINDOWS_SYSTEM>" is not caught here. With
    // windowsDir "C:\WINDOWS", "<SUB><WINDOWS>~Help" gives "C:\WINDOWS\Help".
    if (Contains(tag, "<WINDOWS>")) return {tag, bases.windowsDir + "\\" + path, TagRule::SubOfBase};
    if (Contains(tag, "<PROGRAMFILES>")) {
        // systemDrive already ends in "\", so none is added, unlike with the other bases.
        return {tag, bases.systemDrive + "Program Files\\" + path, TagRule::SubOfBase};
    }
    if (Contains(tag, "<WINDOWS_SYSTEM>")) return {tag, bases.systemDir + "\\" + path, TagRule::SubOfBase};
    if (Contains(tag, "<INSTALLDIR>")) return {tag, installDir + "\\" + path, TagRule::SubOfBase};
    return {tag, path, TagRule::SubWithoutBase};
}

}  // namespace

std::string FindInstallDir(const std::vector<std::string>& directoryEntries, const std::string& destination) {
    // A copy of each entry, because SplitField cuts the field off the string it is given.
    for (std::string entry : directoryEntries) {
        std::string tag;
        shell::SplitField(entry, '~', tag);
        if (sys::UpperAscii(tag) == "<INSTALLDIR>") return destination;
    }
    return {};
}

ResolvedDir ResolveDirectoryEntry(const std::string& entry, const TagBases& bases, const std::string& installDir) {
    std::string path = entry;
    std::string tag;
    shell::SplitField(path, '~', tag);
    tag = sys::UpperAscii(tag);
    if (tag == "<WINDOWS>") return {tag, bases.windowsDir, TagRule::Windows};
    if (tag == "<WINDOWS_SYSTEM>") return {tag, bases.systemDir, TagRule::WindowsSystem};
    if (tag == "<PROGRAMFILES>") return {tag, bases.systemDrive + "Program Files", TagRule::ProgramFiles};
    if (tag == "<INSTALLDIR>") return {tag, bases.destination, TagRule::InstallDir};
    // Tested after the exact tags. With installDir "C:\App", "<SUB1>~Help" has no "><" and gives
    // "C:\App\Help"; with an empty installDir it would give "\Help".
    if (Contains(tag, "<SUB")) {
        if (Contains(tag, "><")) return BelowBase(tag, path, bases, installDir);
        return {tag, installDir + "\\" + path, TagRule::Sub};
    }
    if (Contains(tag, "<ALT")) return {tag, bases.systemDrive + path, TagRule::Alt};
    return {tag, bases.systemDrive + path, TagRule::Other};
}

std::vector<ResolvedDir> ResolveDirectories(const std::vector<std::string>& directoryEntries,
                                            const TagBases& bases) {
    const std::string installDir = FindInstallDir(directoryEntries, bases.destination);
    std::vector<ResolvedDir> resolved;
    resolved.reserve(directoryEntries.size());
    for (const std::string& entry : directoryEntries) {
        resolved.push_back(ResolveDirectoryEntry(entry, bases, installDir));
    }
    return resolved;
}

void RewriteLaunchProgram(std::string& launchProgram, const ResolvedDir& dir) {
    // An empty tag would be found in every text and put the directory in front of it, so it is
    // turned away first. A match also guarantees that the text is at least as long as the tag,
    // which keeps substr in range.
    if (dir.tag.empty() || sys::UpperAscii(launchProgram).find(dir.tag) == std::string::npos) return;
    // The tag is taken to stand at the front: wherever it stands, as many
    // leading characters as it is long make way for the directory.
    launchProgram = dir.directory + "\\" + launchProgram.substr(dir.tag.size());
}

TaggedPath SplitTaggedPath(const std::string& text) {
    const std::size_t end = text.find('>');
    if (end == std::string::npos) return {"", text};
    // The ">" stays with the tag so that it compares equal to ResolvedDir::tag; a text ending in
    // ">" gives an empty path.
    return {sys::UpperAscii(text.substr(0, end + 1)), text.substr(end + 1)};
}

std::string AfterTag(const std::string& text) { return SplitTaggedPath(text).path; }

}  // namespace zuv::wizard

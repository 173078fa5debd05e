/*
 * Answers each INI call from the file itself: the name is resolved to a path, the whole file is
 * loaded into an IniText, and a change is saved by writing the whole text again. Nothing is kept
 * between calls, so there is no cache to go stale. Load tells a missing file from an unreadable
 * one, and the two writing methods depend on that difference.
 */
#include "sys/file_profiles.h"

#include <vector>

namespace zuv::sys {

namespace {

bool IsBareFileName(const std::string& file) {
    // "C:setup.ini" has no slash but names a drive, so it counts as a path.
    const bool hasDrive = file.size() >= 2 && file[1] == ':';
    return !hasDrive && file.find_first_of("\\/") == std::string::npos;
}

// Defaults lose trailing blanks before they are delivered, like values.
std::string_view DefaultTrimmed(std::string_view value) {
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value;
}

}  // namespace

std::string FileProfiles::ProfilePath(const std::string& file) {
    if (IsBareFileName(file)) {
        const std::string windows = system_.GetWindowsDirectory();
        // A drive root such as "C:\" already ends in a backslash and gets no second one. Without a
        // Windows directory the bare name goes on to GetFullPath.
        if (!windows.empty()) return windows + (windows.back() == '\\' ? "" : "\\") + file;
    }
    return system_.GetFullPath(file);
}

std::optional<IniText> FileProfiles::Load(const std::string& path) {
    auto stream = system_.OpenFile(path, FileAccess::Read, FileShare::DenyNone, FileCreate::OpenExisting);
    if (!stream) {
        // A missing file is an empty text, so a first write can create it. Other failures return
        // nothing; treated as empty, an unreadable file would be overwritten with just the new
        // key.
        if (system_.LastError() == Error::FileNotFound) return IniText();
        return std::nullopt;
    }
    const std::int64_t size = stream->Size();
    if (size < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    // A short read counts as a failure for the same reason: saving a partial text would lose the
    // rest.
    if (stream->Read(text.data(), text.size()) != text.size()) return std::nullopt;
    return IniText(text);
}

bool FileProfiles::Save(const std::string& path, const IniText& text) {
    // CreateAlways drops the old contents, so a text that became shorter leaves no old tail
    // behind.
    auto stream = system_.OpenFile(path, FileAccess::Write, FileShare::DenyNone, FileCreate::CreateAlways);
    if (!stream) return false;
    const std::string bytes = text.Text();
    return stream->Write(bytes.data(), bytes.size()) == bytes.size();
}

std::string FileProfiles::GetString(const std::string& file, const std::string& section, const std::string& key,
                                    const std::string& defaultValue, std::size_t bufferSize) {
    // An empty key name finds nothing, not even the default.
    if (key.empty()) return "";
    const std::string path = ProfilePath(file);
    std::optional<std::string> value;
    if (!path.empty()) {
        if (const auto text = Load(path)) value = text->Find(section, key);
    }
    // A file that cannot be loaded and a key that is not found both end in the default.
    return ValueAsDelivered(value ? std::string_view(*value) : DefaultTrimmed(defaultValue), bufferSize);
}

std::vector<std::string> FileProfiles::GetKeys(const std::string& file, const std::string& section) {
    const std::string path = ProfilePath(file);
    if (path.empty()) return {};
    const auto text = Load(path);
    if (!text) return {};
    return KeyNamesAsDelivered(text->KeyNames(section), KeyListBufferSize);
}

bool FileProfiles::WriteString(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& value) {
    const std::string path = ProfilePath(file);
    if (path.empty()) return false;
    auto text = Load(path);
    if (!text) return false;
    // False from Set means there is nothing to save, which still counts as success.
    if (!text->Set(section, key, value)) return true;
    return Save(path, *text);
}

bool FileProfiles::EraseSection(const std::string& file, const std::string& section) {
    const std::string path = ProfilePath(file);
    if (path.empty()) return false;
    auto text = Load(path);
    if (!text) return false;
    if (!text->EraseSection(section)) return true;
    return Save(path, *text);
}

}  // namespace zuv::sys

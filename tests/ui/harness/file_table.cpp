/*
 * Keeps directories and files in one flat map keyed by the normalised full path, and answers file
 * calls from it. Adding an entry first adds its missing parents, and lookups normalise their path
 * the same way, so case and trailing backslashes do not matter. A failed call leaves its reason in
 * lastError_; calls the table cannot serve go through Unsupported.
 */
#include "harness/file_table.h"

namespace zuv::ui::test {

namespace {

// Strips trailing backslashes but stops at three characters, so a root keeps its own, and
// upper-cases ASCII letters only: "c:\Temp\" becomes "C:\TEMP".
std::string Key(std::string path) {
    while (path.size() > 3 && path.back() == '\\') {
        path.pop_back();
    }
    for (char& c : path) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return path;
}

// Empty for a root or a path without a backslash, which ends AddDirectory's recursion. A parent
// that is a root keeps its backslash: "C:\a\b" gives "C:\a", and "C:\a" gives "C:\".
std::string ParentOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos || path.size() <= 3) {
        return {};
    }
    return slash <= 2 ? path.substr(0, 3) : path.substr(0, slash);
}

// An open file reads from its own copy of the entry's bytes, so two opens do not share a position
// and a later AddFile does not change them.
class TableFile final : public sys::File {
public:
    explicit TableFile(std::vector<std::uint8_t> bytes) : stream_(std::move(bytes)) {}
    std::size_t Read(void* buffer, std::size_t count) override { return stream_.Read(buffer, count); }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Seek(std::int64_t offset, sys::SeekOrigin origin) override { return stream_.Seek(offset, origin); }
    std::int64_t Size() override { return stream_.Size(); }
    bool SetLastWriteTime(std::uint32_t) override { return false; }

private:
    sys::MemoryStream stream_;
};

}  // namespace

FileTable::FileTable() { AddDirectory("C:\\"); }

void FileTable::AddDirectory(const std::string& path) {
    std::string clean = path;
    while (clean.size() > 3 && clean.back() == '\\') {
        clean.pop_back();
    }
    const std::string key = Key(clean);
    // What is there already stays, with the spelling it was first added under.
    if (entries_.count(key) != 0) {
        return;
    }
    const std::string parent = ParentOf(clean);
    if (!parent.empty()) {
        AddDirectory(parent);
    }
    entries_[key] = {clean.size() <= 3 ? clean : clean.substr(clean.find_last_of('\\') + 1), true, {}};
}

void FileTable::AddFile(const std::string& path, std::vector<std::uint8_t> bytes) {
    AddDirectory(ParentOf(path));
    // Unlike AddDirectory, this replaces whatever entry has the same key.
    entries_[Key(path)] = {path.substr(path.find_last_of('\\') + 1), false, std::move(bytes)};
}

void FileTable::AddFile(const std::string& path, const std::string& text) {
    AddFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool FileTable::Unsupported() {
    lastError_ = sys::Error::NotSupported;
    return false;
}

const FileTable::Entry* FileTable::Find(const std::string& path) const {
    const auto found = entries_.find(Key(path));
    return found == entries_.end() ? nullptr : &found->second;
}

std::unique_ptr<sys::File> FileTable::OpenFile(const std::string& path, sys::FileAccess access, sys::FileShare,
                                               sys::FileCreate create) {
    const Entry* entry = Find(path);
    // Decided before the entry is looked at, so opening a missing file for writing gives
    // NotSupported, not FileNotFound.
    if (access != sys::FileAccess::Read || create != sys::FileCreate::OpenExisting) {
        Unsupported();
        return nullptr;
    }
    if (entry == nullptr || entry->directory) {
        lastError_ = entry == nullptr ? sys::Error::FileNotFound : sys::Error::AccessDenied;
        return nullptr;
    }
    return std::make_unique<TableFile>(entry->bytes);
}

std::optional<std::uint32_t> FileTable::GetAttributes(const std::string& path) {
    const Entry* entry = Find(path);
    if (entry == nullptr) {
        lastError_ = sys::Error::FileNotFound;
        return std::nullopt;
    }
    return entry->directory ? sys::attr::Directory : sys::attr::Archive;
}

std::vector<sys::FoundFile> FileTable::FindFiles(const std::string& pattern, std::uint32_t attrMask) {
    // Lists the whole directory: the widgets only ask for "*.*".
    const std::string directory = Key(ParentOf(pattern));
    std::vector<sys::FoundFile> found;
    // As on Windows, a root has no "." and ".." entries.
    if (directory.size() > 3) {
        found.push_back({".", sys::attr::Directory, 0, 0});
        found.push_back({"..", sys::attr::Directory, 0, 0});
    }
    for (const auto& [key, entry] : entries_) {
        // Keys are upper-cased like directory, so their parents compare with it directly. The
        // length test keeps the roots out when a pattern without a backslash makes directory
        // empty.
        if (key.size() > 3 && ParentOf(key) == directory) {
            found.push_back({entry.name, entry.directory ? sys::attr::Directory : sys::attr::Archive,
                             entry.bytes.size(), 0});
        }
    }
    // Files pass whatever the mask; directories, the dot entries among them, only when it asks for
    // them.
    std::erase_if(found, [&](const sys::FoundFile& file) {
        return (file.attributes & sys::attr::Directory) != 0 && (attrMask & sys::attr::Directory) == 0;
    });
    return found;
}

std::optional<std::uint64_t> FileTable::FreeDiskSpace(const std::string&) {
    Unsupported();
    return std::nullopt;
}

bool FileTable::SetCurrentDirectory(const std::string& path) {
    const Entry* entry = Find(path);
    if (entry == nullptr || !entry->directory) {
        lastError_ = sys::Error::PathNotFound;
        return false;
    }
    // Stored as given, not normalised; a failed call leaves the old directory in place.
    currentDirectory_ = path;
    return true;
}

std::string FileTable::GetProfileString(const std::string&, const std::string&, const std::string&,
                                        const std::string& defaultValue, std::size_t) {
    Unsupported();
    // The caller gets its own default and can tell only from LastError that nothing was read.
    return defaultValue;
}

std::vector<std::string> FileTable::GetProfileKeys(const std::string&, const std::string&) {
    Unsupported();
    return {};
}

std::optional<std::string> FileTable::GetRegistryString(const std::string&, const std::string&) {
    Unsupported();
    return std::nullopt;
}

std::optional<std::uint32_t> FileTable::GetRegistryDword(const std::string&, const std::string&) {
    Unsupported();
    return std::nullopt;
}

std::optional<sys::ShellLink> FileTable::LoadShellLink(const std::string&) {
    Unsupported();
    return std::nullopt;
}

std::intptr_t FileTable::ShellOpen(const std::string&, const std::string&, const std::string&, int) {
    Unsupported();
    return 2;  // ShellExecute's "file not found"
}

}  // namespace zuv::ui::test

// Files, directories and paths of the memory machine.
#include "sys/memory/memory_system.h"

#include <algorithm>

#include "sys/ascii.h"
#include "sys/classic_shell_folders.h"
#include "sys/dos_time.h"
#include "sys/find_filter.h"
#include "sys/memory/full_path.h"
#include "sys/memory/memory_file.h"
#include "sys/path_components.h"

namespace zuv::sys {

namespace {

// Locate checks each component with this after the path has been split, which is why the backslash
// is not among the refused characters.
bool IsValidName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // Where char is signed, a byte such as 0xE9 is negative and would count as a control
        // character. The cast keeps such letters valid in names.
        if (static_cast<unsigned char>(c) < 32) return false;
        if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos) return false;
    }
    return true;
}

// The names below a drive root in a full path, which has no "." or ".." left.
std::vector<std::string> ComponentsOf(const std::string& rest) { return FoldPathComponents(rest, '\\'); }

// SetAttributes masks with this, so a caller cannot turn a file into a directory by passing
// attr::Directory.
constexpr std::uint32_t StorableAttributes = attr::ReadOnly | attr::Hidden | attr::System | attr::Archive;

// The shell folders a fresh machine has on disk.
constexpr ShellFolder MadeShellFolders[] = {ShellFolder::CommonDesktop, ShellFolder::CommonStartMenu,
                                            ShellFolder::CommonPrograms, ShellFolder::Desktop,
                                            ShellFolder::StartMenu,     ShellFolder::Programs};

}  // namespace

MemorySystem::MemorySystem() {
    AddDrive('C');
    MakeDirectories(windowsDirectory_);
    MakeDefaultFolders();
}

MemorySystem::~MemorySystem() = default;

// The flag is read from this one directory and not from those above it, so callers pass the parent
// of the entry they are about to add, replace or remove.
bool MemorySystem::AllowsChanges(const FileNode& directory) {
    return !directory.changesDenied || Fail(Error::AccessDenied);
}

bool MemorySystem::Fail(Error error) {
    lastError_ = error;
    return false;
}

void MemorySystem::FailNext(Fault fault, const std::string& pathPart, std::uint64_t offset) {
    // The part is upper-cased once here because FindFault searches an upper-cased path. An empty
    // part is found in every path, so it matches any call of that kind.
    armedFaults_.push_back({fault, UpperAscii(pathPart), offset});
}

std::vector<MemorySystem::ArmedFault>::const_iterator MemorySystem::FindFault(Fault fault,
                                                                               const std::string& path) const {
    // Every read and write of a memory file asks: most tests arm nothing.
    if (armedFaults_.empty()) return armedFaults_.end();
    const std::string upperPath = UpperAscii(path);
    // The search runs in the order of arming, so the oldest match strikes first. Two equal faults
    // make two calls fail, one after the other.
    return std::find_if(armedFaults_.begin(), armedFaults_.end(), [&](const ArmedFault& candidate) {
        return candidate.fault == fault && upperPath.find(candidate.pathPart) != std::string::npos;
    });
}

// This only looks and leaves the fault armed, so the offset can be asked for repeatedly until
// TakeFault removes it.
std::optional<std::uint64_t> MemorySystem::FaultOffset(Fault fault, const std::string& path) const {
    const auto armed = FindFault(fault, path);
    if (armed == armedFaults_.end()) return std::nullopt;
    return armed->offset;
}

bool MemorySystem::TakeFault(Fault fault, const std::string& path) {
    const auto armed = FindFault(fault, path);
    if (armed == armedFaults_.end()) return false;
    // Only the matched entry goes. Other armed faults stay, including those of the same kind.
    armedFaults_.erase(armed);
    lastError_ = Error::Injected;
    return true;
}

std::uint32_t MemorySystem::NowDos() const { return PackDosDateTime(clock_); }

void MemorySystem::AddDrive(char letter) {
    // The lookup inserts an empty pointer for a new letter, and the test below fills it. A drive
    // that already exists keeps its tree, so MakeDirectories can call this each time.
    auto& root = drives_[UpperAscii(letter)];
    if (!root) {
        root = std::make_unique<FileNode>();
        root->directory = true;
        root->content->lastWrite = NowDos();
    }
}

// The path must already be full: the first character is taken as the drive letter and the three of
// "C:\" are skipped. Names are not checked for validity, and a file in the middle of the path
// gives null just like a missing entry.
FileNode* MemorySystem::Walk(const std::string& fullPath) const {
    if (fullPath.size() < 3) return nullptr;
    const auto drive = drives_.find(UpperAscii(fullPath[0]));
    if (drive == drives_.end()) return nullptr;
    FileNode* node = drive->second.get();
    for (const std::string& part : ComponentsOf(fullPath.substr(3))) {
        node = node->directory ? node->Child(part) : nullptr;
        if (!node) return nullptr;
    }
    return node;
}

// A missing last component is still a success, because callers that create need the parent and the
// name. If C:\A exists but is empty, "C:\A\B.TXT" gives parent A, name "B.TXT" and a null node.
// Each caller must test node itself.
bool MemorySystem::Locate(const std::string& path, Location& location) {
    const auto full = MakeFullPath(path, currentDirectory_);
    if (!full) return Fail(Error::InvalidName);
    const auto drive = drives_.find(UpperAscii((*full)[0]));
    if (drive == drives_.end()) return Fail(Error::PathNotFound);
    std::string rest = full->substr(3);
    location = Location();
    location.mustBeDirectory = rest.ends_with("\\");
    if (location.mustBeDirectory) rest.pop_back();
    const std::vector<std::string> parts = ComponentsOf(rest);
    // A drive root leaves parent null and name empty. Callers must rule this case out before they
    // dereference parent.
    if (parts.empty()) {
        location.node = drive->second.get();
        return true;
    }
    // All the names are checked before the tree is walked, so a bad name gives InvalidName even
    // when a directory before it is missing.
    for (const std::string& part : parts) {
        if (!IsValidName(part)) return Fail(Error::InvalidName);
    }
    FileNode* directory = drive->second.get();
    // The loop stops short of the last component: for A\B\C it steps into A and B, and C is looked
    // up afterwards, where it may be missing.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        directory = directory->Child(parts[i]);
        if (!directory || !directory->directory) return Fail(Error::PathNotFound);
    }
    location.parent = directory;
    location.name = parts.back();
    location.node = directory->Child(location.name);
    // A trailing backslash on an existing file is refused, but on a missing name it is let
    // through, so CreateDirectory accepts "C:\NEW\".
    if (location.mustBeDirectory && location.node && !location.node->directory) return Fail(Error::InvalidName);
    return true;
}

// The map key is the upper-cased name while the node keeps the case given. An entry already under
// that key would be replaced and destroyed, so callers first make sure there is none.
FileNode* MemorySystem::AddChild(FileNode& parent, const std::string& name, bool directory) {
    auto created = std::make_unique<FileNode>();
    created->name = name;
    created->directory = directory;
    created->content->lastWrite = NowDos();
    // The pointer is taken before ownership moves into the map. The node itself does not move, so
    // the pointer stays valid for as long as the entry does.
    FileNode* child = created.get();
    parent.children[UpperAscii(name)] = std::move(created);
    return child;
}

bool MemorySystem::MakeDirectories(const std::string& fullPath) {
    if (fullPath.size() < 3) return false;
    // A missing drive is added here, so the settings and PutFile can name "D:\DATA" without
    // calling AddDrive first. DenyChanges is not consulted on this path either.
    AddDrive(fullPath[0]);
    FileNode* node = drives_[UpperAscii(fullPath[0])].get();
    for (const std::string& part : ComponentsOf(fullPath.substr(3))) {
        FileNode* child = node->Child(part);
        if (!child) child = AddChild(*node, part, true);
        if (!child->directory) return false;
        node = child;
    }
    return true;
}

std::unique_ptr<File> MemorySystem::OpenFile(const std::string& path, FileAccess access, FileShare share,
                                             FileCreate create) {
    const bool writes = access != FileAccess::Read;
    // The fault is taken before the path is resolved, so it is used up even when the path would
    // have failed anyway.
    if (create == FileCreate::CreateAlways && TakeFault(Fault::Create, path)) return nullptr;
    Location location;
    if (!Locate(path, location)) return nullptr;
    FileNode* node = location.node;
    // A null parent means a drive root. Roots and directories are both refused here, so the code
    // below can use location.parent freely.
    if (!location.parent || (node && node->directory)) {
        Fail(Error::AccessDenied);
        return nullptr;
    }
    if (location.mustBeDirectory) {
        Fail(Error::InvalidName);
        return nullptr;
    }
    if (create == FileCreate::OpenExisting) {
        if (!node) {
            Fail(Error::FileNotFound);
            return nullptr;
        }
        if (writes && (node->attributes & attr::ReadOnly)) {
            Fail(Error::AccessDenied);
            return nullptr;
        }
        // The handles already open on the file decide whether this access and share mode may join
        // them. The same test guards the emptying of an existing file further down.
        if (!SharingAllows(node->content->handles, access, share)) {
            Fail(Error::SharingViolation);
            return nullptr;
        }
        return std::make_unique<MemoryFile>(*this, node->content, path, access, share);
    }
    // Creating over an existing file also counts as a change to the directory, whereas opening
    // that file for writing with OpenExisting, handled above, does not.
    if (!AllowsChanges(*location.parent)) return nullptr;
    if (node) {
        if (node->attributes & attr::ReadOnly) {
            Fail(Error::AccessDenied);
            return nullptr;
        }
        if (!SharingAllows(node->content->handles, access, share)) {
            Fail(Error::SharingViolation);
            return nullptr;
        }
        // The old bytes go back to free space before they are cleared, since the size is gone
        // afterwards. Replacing a 300-byte file raises the free space by 300.
        freeSpace_ += node->content->bytes.size();
        node->content->bytes.clear();
        // A file that once held a shell link must not go on loading as that link after it has been
        // overwritten.
        node->content->link.reset();
    } else {
        node = AddChild(*location.parent, location.name, false);
    }
    // The attributes are replaced, not merged, so a hidden file that is created anew is no longer
    // hidden.
    node->attributes = attr::Archive;
    node->content->lastWrite = NowDos();
    return std::make_unique<MemoryFile>(*this, node->content, path, access, share);
}

std::optional<std::uint32_t> MemorySystem::GetAttributes(const std::string& path) {
    Location location;
    if (!Locate(path, location)) return std::nullopt;
    if (!location.node) {
        Fail(Error::FileNotFound);
        return std::nullopt;
    }
    return location.node->ReportedAttributes();
}

bool MemorySystem::SetAttributes(const std::string& path, std::uint32_t attributes) {
    Location location;
    if (!Locate(path, location)) return false;
    if (!location.node) return Fail(Error::FileNotFound);
    // Bits outside the mask are dropped without an error, and the call still succeeds.
    location.node->attributes = attributes & StorableAttributes;
    return true;
}

bool MemorySystem::DeleteFile(const std::string& path) {
    if (TakeFault(Fault::Delete, path)) return false;
    Location location;
    if (!Locate(path, location)) return false;
    FileNode* node = location.node;
    if (!node) return Fail(Error::FileNotFound);
    // A drive root is a directory, so it leaves here, before its null parent would be dereferenced
    // on the next line.
    if (node->directory || (node->attributes & attr::ReadOnly)) return Fail(Error::AccessDenied);
    if (!AllowsChanges(*location.parent)) return false;
    if (!node->content->handles.empty()) return Fail(Error::SharingViolation);
    // The size has to be read before the erase below, which destroys the node.
    freeSpace_ += node->content->bytes.size();
    location.parent->children.erase(UpperAscii(location.name));
    return true;
}

bool MemorySystem::RenameReplacing(const std::string& from, const std::string& to) {
    Location source;
    Location target;
    if (!Locate(from, source) || !Locate(to, target)) return false;
    if (!source.node) return Fail(Error::FileNotFound);
    if (!source.parent || !target.parent || source.node->directory || target.mustBeDirectory) {
        return Fail(Error::AccessDenied);
    }
    // Both paths lead to the same file, so there is nothing to replace. Going on would add the
    // file's own size to the free space as though a target had been deleted.
    if (source.node == target.node) return true;
    // The entry leaves one directory and enters another, so both have to allow changes.
    if (!AllowsChanges(*source.parent) || !AllowsChanges(*target.parent)) return false;
    if (!source.node->content->handles.empty()) return Fail(Error::SharingViolation);
    if (target.node) {
        if (target.node->directory || (target.node->attributes & attr::ReadOnly)) return Fail(Error::AccessDenied);
        if (!target.node->content->handles.empty()) return Fail(Error::SharingViolation);
        // The replaced file's bytes become free. The checks that can refuse the rename are all
        // behind, so the count cannot change for a rename that then fails.
        freeSpace_ += target.node->content->bytes.size();
    }
    // The node itself moves, so its content, attributes, times and any shell link go with it.
    std::unique_ptr<FileNode> moved = std::move(source.parent->children[UpperAscii(source.name)]);
    // Moving out leaves a null pointer in the map, which must go at once: loops such as the one in
    // FindFiles dereference each child.
    source.parent->children.erase(UpperAscii(source.name));
    moved->name = target.name;
    target.parent->children[UpperAscii(target.name)] = std::move(moved);
    return true;
}

// Nothing is moved now; the pair is only noted for PendingRenames. The source must exist as a
// file, but the target is not looked up.
bool MemorySystem::ReplaceAtRestart(const std::string& from, const std::string& to) {
    if (TakeFault(Fault::RestartRename, to)) return false;
    Location source;
    if (!Locate(from, source)) return false;
    if (!source.node || source.node->directory) return Fail(Error::FileNotFound);
    // Full paths are stored so that a later SetCurrentDirectory does not change what the entry
    // refers to.
    pendingRenames_.emplace_back(GetFullPath(from), GetFullPath(to));
    return true;
}

bool MemorySystem::CreateDirectory(const std::string& path) {
    Location location;
    if (!Locate(path, location)) return false;
    // A drive root has no parent and is there already, so it gets the same error as an existing
    // file or directory.
    if (!location.parent || location.node) return Fail(Error::AlreadyExists);
    if (!AllowsChanges(*location.parent)) return false;
    AddChild(*location.parent, location.name, true);
    return true;
}

bool MemorySystem::CreatePrivateDirectory(const std::string& path) {
    if (!CreateDirectory(path)) return false;
    // DirectoryPath resolves a relative path and drops a trailing backslash. The node exists
    // because CreateDirectory has just succeeded.
    Walk(DirectoryPath(path))->privateAccess = true;
    return true;
}

bool MemorySystem::RemoveDirectory(const std::string& path) {
    Location location;
    if (!Locate(path, location)) return false;
    FileNode* node = location.node;
    if (!node) return Fail(Error::FileNotFound);
    if (!node->directory) return Fail(Error::InvalidName);
    if (!location.parent || !AllowsChanges(*location.parent)) return Fail(Error::AccessDenied);
    if (!node->children.empty()) return Fail(Error::DirectoryNotEmpty);
    // Nodes are compared rather than strings, so a different case or a relative spelling of the
    // current directory is still recognised. A directory above the current one has already been
    // refused as not empty.
    if (Walk(currentDirectory_) == node) return Fail(Error::SharingViolation);
    location.parent->children.erase(UpperAscii(location.name));
    return true;
}

std::vector<FoundFile> MemorySystem::FindFiles(const std::string& pattern, std::uint32_t attrMask) {
    std::vector<FoundFile> found;
    const auto full = MakeFullPath(pattern, currentDirectory_);
    if (!full) {
        Fail(Error::InvalidName);
        return found;
    }
    const std::size_t slash = full->rfind('\\');
    const std::string namePattern = full->substr(slash + 1);
    // A drive root must keep its backslash. "C:\*.TXT" has its last one at index 2 and gives
    // "C:\", while "C:\A\*.TXT" has it at 4 and gives "C:\A".
    const std::string directoryPath = full->substr(0, slash == 2 ? 3 : slash);
    FileNode* directory = Walk(directoryPath);
    if (!directory || !directory->directory) {
        Fail(Error::PathNotFound);
        return found;
    }
    // The pattern ended in a backslash, so it names a directory but nothing to look for in it.
    if (namePattern.empty()) {
        Fail(Error::FileNotFound);
        return found;
    }
    // The name and the attributes must both pass, which goes for "." and ".." as well. Directories
    // report a size of 0.
    const auto add = [&](const std::string& name, const FileNode& node) {
        const std::uint32_t attributes = node.ReportedAttributes();
        if (!MatchesWildcard(name, namePattern) || !PassesAttributeMask(attributes, attrMask)) return;
        found.push_back({name, attributes, node.directory ? 0 : node.content->bytes.size(), node.content->lastWrite});
    };
    // Every directory but a drive root lists itself and its parent first.
    if (directoryPath.size() > 3) {
        add(".", *directory);
        add("..", *directory);
    }
    for (const auto& [upper, child] : directory->children) add(child->name, *child);
    // Each way of returning an empty list sets an error, so a caller can tell no match
    // (FileNotFound) from a missing directory (PathNotFound).
    if (found.empty()) Fail(Error::FileNotFound);
    return found;
}

// One free-space figure serves all drives. The path itself need not exist, only its drive.
std::optional<std::uint64_t> MemorySystem::FreeDiskSpace(const std::string& path) {
    const auto full = MakeFullPath(path, currentDirectory_);
    if (!full) {
        Fail(Error::InvalidName);
        return std::nullopt;
    }
    if (!drives_.contains(UpperAscii((*full)[0]))) {
        Fail(Error::PathNotFound);
        return std::nullopt;
    }
    return freeSpace_;
}

std::string MemorySystem::GetCurrentDirectory() { return currentDirectory_; }

bool MemorySystem::SetCurrentDirectory(const std::string& path) {
    Location location;
    if (!Locate(path, location)) return false;
    if (!location.node) return Fail(Error::FileNotFound);
    if (!location.node->directory) return Fail(Error::InvalidName);
    // Locate has already resolved the same path against the same directory, so a full path is
    // certain here and needs no check.
    std::string full = *MakeFullPath(path, currentDirectory_);
    // The stored form has no trailing backslash except for a drive root: "C:\A\" is kept as "C:\A"
    // and "C:\" stays as it is.
    if (full.size() > 3 && full.ends_with("\\")) full.pop_back();
    currentDirectory_ = full;
    return true;
}

// This works on the text of the path only; nothing has to exist there. A path without a valid form
// gives an empty string and InvalidName.
std::string MemorySystem::GetFullPath(const std::string& path) {
    const auto full = MakeFullPath(path, currentDirectory_);
    if (!full) {
        Fail(Error::InvalidName);
        return "";
    }
    return *full;
}

std::string MemorySystem::GetWindowsDirectory() { return windowsDirectory_; }

// The default is worked out on each call, so it follows SetWindowsDirectory until a system
// directory has been set.
std::string MemorySystem::GetSystemDirectory() { return systemDirectory_.value_or(windowsDirectory_ + "\\System"); }

std::string MemorySystem::GetTempDirectory() { return tempDirectory_.value_or(windowsDirectory_ + "\\TEMP"); }

std::string MemorySystem::GetProgramFile() { return programFile_; }

std::uint32_t MemorySystem::RandomNumber() {
    if (randomNumbers_.empty()) return nextRandom_++;
    // The queue is stored in reverse, so the last element is the next number and can be removed
    // cheaply.
    const std::uint32_t number = randomNumbers_.back();
    randomNumbers_.pop_back();
    return number;
}

void MemorySystem::SetTempDirectory(const std::string& path) {
    const std::string full = DirectoryPath(path);
    MakeDirectories(full);
    tempDirectory_ = full;
}

void MemorySystem::SetRandomNumbers(std::vector<std::uint32_t> numbers) {
    // The numbers 5, 7 are stored as 7, 5, so RandomNumber gives 5 and then 7. Numbers left over
    // from an earlier call are discarded, but the counter used after the queue keeps its place.
    randomNumbers_.assign(numbers.rbegin(), numbers.rend());
}

void MemorySystem::MarkReparsePoint(const std::string& path) {
    if (FileNode* node = Walk(DirectoryPath(path))) node->reparsePoint = true;
}

bool MemorySystem::IsPrivateDirectory(const std::string& path) {
    const FileNode* node = Walk(DirectoryPath(path));
    return node != nullptr && node->privateAccess;
}

std::string MemorySystem::GetShellFolder(ShellFolder folder) {
    const auto set = shellFolders_.find(folder);
    // An entry in the map wins even when it is empty, which means the shell has no such folder.
    // Only a folder without an entry falls back to the classic place below the Windows directory.
    const std::string path = set == shellFolders_.end() ? ClassicShellFolder(windowsDirectory_, folder) : set->second;
    if (path.empty()) Fail(Error::FileNotFound);
    return path;
}

std::string MemorySystem::DirectoryPath(const std::string& path) {
    std::string full = GetFullPath(path);
    if (full.size() > 3 && full.ends_with("\\")) full.pop_back();
    return full;
}

void MemorySystem::MakeDefaultFolders() {
    // Directories set on their own were made when they were set, so only those that follow the
    // Windows directory are made here.
    if (!systemDirectory_) MakeDirectories(GetSystemDirectory());
    for (const ShellFolder folder : MadeShellFolders) {
        if (!shellFolders_.contains(folder)) MakeDirectories(GetShellFolder(folder));
    }
}

void MemorySystem::SetWindowsDirectory(const std::string& path) {
    // The new path must be stored before MakeDefaultFolders runs, since the default folders are
    // derived from it. The old directories stay on disk.
    windowsDirectory_ = DirectoryPath(path);
    MakeDirectories(windowsDirectory_);
    MakeDefaultFolders();
}

void MemorySystem::SetSystemDirectory(const std::string& path) {
    systemDirectory_ = DirectoryPath(path);
    MakeDirectories(*systemDirectory_);
}

void MemorySystem::SetShellFolder(ShellFolder folder, const std::string& path) {
    std::string& set = shellFolders_[folder];
    // An empty path is stored, not erased, because a missing entry would bring the default folder
    // back.
    set = path.empty() ? "" : DirectoryPath(path);
    if (!set.empty()) MakeDirectories(set);
}

void MemorySystem::DenyChanges(const std::string& directory) {
    const std::string full = DirectoryPath(directory);
    MakeDirectories(full);
    // The flag sits on the directory's node, so the directory has to be made first. Its
    // subdirectories do not inherit it.
    Walk(full)->changesDenied = true;
}

// Files are placed straight into the tree: read-only attributes, DenyChanges, sharing modes and
// armed faults are not consulted, so a test can set up any state.
bool MemorySystem::PutFile(const std::string& path, const std::string& bytes) {
    const std::string full = GetFullPath(path);
    const std::size_t slash = full.rfind('\\');
    if (full.empty() || slash + 1 == full.size()) return false;
    const std::string directory = full.substr(0, slash == 2 ? 3 : slash);
    if (!MakeDirectories(directory)) return false;
    FileNode* parent = Walk(directory);
    const std::string name = full.substr(slash + 1);
    FileNode* node = parent->Child(name);
    if (node && node->directory) return false;
    if (!node) {
        node = AddChild(*parent, name, false);
        // Only a new file gets the Archive attribute; an existing one keeps the attributes it had.
        node->attributes = attr::Archive;
    }
    const std::uint64_t oldSize = node->content->bytes.size();
    // The old size is given back before the new one is taken, and the result stops at 0 instead of
    // wrapping around. With 100 free and an old size of 50, writing 120 bytes leaves 30, and
    // writing 200 leaves 0, with the file still written whole.
    freeSpace_ = freeSpace_ + oldSize >= bytes.size() ? freeSpace_ + oldSize - bytes.size() : 0;
    node->content->bytes.assign(bytes.begin(), bytes.end());
    node->content->link.reset();
    node->content->lastWrite = NowDos();
    return true;
}

// The bytes are read without a handle, so a test can look at a file that is open exclusively. No
// error is recorded when there is no such file.
std::optional<std::string> MemorySystem::FileBytes(const std::string& path) const {
    const auto full = MakeFullPath(path, currentDirectory_);
    const FileNode* node = full ? Walk(*full) : nullptr;
    if (!node || node->directory) return std::nullopt;
    return std::string(node->content->bytes.begin(), node->content->bytes.end());
}

}  // namespace zuv::sys

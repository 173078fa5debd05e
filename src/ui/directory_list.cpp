/*
 * Keeps one directory path in a normal form and rebuilds the whole item list from it. The
 * constructor and SetDirectory normalize a path, store it in directory_ and call ReadItems, which
 * splits it into ancestors and then adds the subdirectories found. SetDrive and OpenItem go
 * through SetDirectory, so its directory check and OnChange hold for them too.
 */
#include "ui/directory_list.h"

#include <algorithm>

#include "sys/ascii.h"
#include "sys/exception.h"
#include "sys/system.h"
#include "ui/application.h"

namespace zuv::ui {

namespace {

// Gives equal directories equal spelling, so SetDirectory can compare strings: "c:" becomes "C:\"
// and "c:\Temp\" becomes "C:\Temp". Stopping at 3 characters keeps the root's backslash.
std::string Normalized(std::string path) {
    if (path.size() == 2 && path[1] == ':') {
        path += '\\';
    }
    while (path.size() > 3 && path.back() == '\\') {
        path.pop_back();
    }
    if (path.size() >= 2 && path[1] == ':') {
        path[0] = sys::UpperAscii(path[0]);
    }
    return path;
}

// directory must not be empty, as back() is read. Only a root already ends in a backslash.
std::string Child(const std::string& directory, const std::string& name) {
    return directory.back() == '\\' ? directory + name : directory + "\\" + name;
}

}  // namespace

DirectoryList::DirectoryList(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::DirectoryList) {
    const std::string current = App().Files().GetCurrentDirectory();
    if (!current.empty()) {
        directory_ = Normalized(current);
        ReadItems();
    }
}

void DirectoryList::SetDirectory(const std::string& path) {
    const std::string directory = Normalized(path);
    // ReadItems takes the first 3 characters as the root, so anything shorter counts as not found.
    const auto attributes = directory.size() >= 3 ? App().Files().GetAttributes(directory) : std::nullopt;
    if (!attributes || (*attributes & sys::attr::Directory) == 0) {
        throw sys::EInOutError("Directory not found: " + path);
    }
    if (directory == directory_) {
        return;
    }
    directory_ = directory;
    // From OpenItem, path refers into items_, which ReadItems clears; it must not be used after
    // this call.
    ReadItems();
    if (OnChange) {
        OnChange();
    }
}

void DirectoryList::SetDrive(char drive) { SetDirectory(std::string(1, drive) + ":\\"); }

void DirectoryList::OpenItem(int index) { SetDirectory(items_.at(static_cast<std::size_t>(index)).path); }

void DirectoryList::ReadItems() {
    items_.clear();
    std::string path = directory_.substr(0, 3);
    items_.push_back({path, path, 0, true});
    std::size_t start = 3;
    while (start < directory_.size()) {
        std::size_t end = directory_.find('\\', start);
        if (end == std::string::npos) {
            end = directory_.size();
        }
        const std::string name = directory_.substr(start, end - start);
        path = Child(path, name);
        items_.push_back({name, path, static_cast<int>(items_.size()), true});
        start = end + 1;
    }
    itemIndex_ = static_cast<int>(items_.size()) - 1;

    std::vector<std::string> children;
    for (const sys::FoundFile& found : App().Files().FindFiles(Child(directory_, "*.*"), sys::attr::AnyFile)) {
        if ((found.attributes & sys::attr::Directory) != 0 && found.name != "." && found.name != "..") {
            children.push_back(found.name);
        }
    }
    std::sort(children.begin(), children.end(),
              [](const std::string& a, const std::string& b) { return sys::UpperAscii(a) < sys::UpperAscii(b); });
    const int indent = static_cast<int>(items_.size());
    for (const std::string& name : children) {
        items_.push_back({name, Child(directory_, name), indent, false});
    }
    Changed(Aspect::Items);
}

}  // namespace zuv::ui

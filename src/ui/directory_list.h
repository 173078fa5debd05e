// A directory list of one drive, read through the application's files: the
// current directory's ancestors from the drive root down, then its
// subdirectories. A double click on an item opens that directory.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/control.h"

namespace zuv::ui {

class DirectoryList : public Control {
public:
    struct Item {
        std::string name;  // "C:\" for the root
        std::string path;
        int indent = 0;     // depth below the root
        bool open = false;  // an ancestor or the current directory itself
    };

    // Starts in the process's current directory.
    DirectoryList(Container& parent, std::string name);

    const std::string& Directory() const { return directory_; }
    // A trailing "\" is dropped (but a root keeps it). EInOutError when there
    // is no such directory; the list then stays where it was. OnChange runs
    // when the directory changes.
    void SetDirectory(const std::string& path);
    char Drive() const { return directory_.empty() ? '\0' : directory_[0]; }
    // Shows the root of that drive.
    void SetDrive(char drive);

    const std::vector<Item>& Items() const { return items_; }
    // The current directory's item.
    int ItemIndex() const { return itemIndex_; }
    // The user's double click on an item: that directory becomes current.
    void OpenItem(int index);

    std::function<void()> OnChange;

protected:
    bool UsesParentColor() const override { return false; }
    Color DefaultColor() const override { return colors::Window; }

private:
    void ReadItems();

    std::string directory_;
    std::vector<Item> items_;
    int itemIndex_ = -1;
};

}  // namespace zuv::ui

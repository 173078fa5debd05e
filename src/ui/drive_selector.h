// A drive selector: the drives the system offers; linked to a directory
// list, choosing a drive shows that drive's directories there.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

namespace zuv::ui {

class DirectoryList;

class DriveSelector : public Control {
public:
    // Starts on the drive of the process's current directory.
    DriveSelector(Container& parent, std::string name);

    // The letters of the drives offered, in order ("ACDZ").
    const std::string& Drives() const { return drives_; }
    char Drive() const { return drive_; }
    // A letter (either case) not among the drives is ignored. The linked list
    // moves to the drive, then OnChange runs.
    void SetDrive(char drive);
    void SetDirectoryList(DirectoryList* list) { directoryList_ = list; }

    std::function<void()> OnChange;

protected:
    bool UsesParentColor() const override { return false; }
    Color DefaultColor() const override { return colors::Window; }

private:
    std::string drives_;
    char drive_ = '\0';
    DirectoryList* directoryList_ = nullptr;
};

}  // namespace zuv::ui

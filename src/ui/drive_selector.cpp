/*
 * Holds the chosen drive letter in upper case and passes each change on to the linked directory
 * list. The constructor picks the current directory's drive if it is offered, otherwise the first
 * one, and '\0' remains when there are none.
 */
#include "ui/drive_selector.h"

#include "sys/ascii.h"
#include "sys/system.h"
#include "ui/application.h"
#include "ui/directory_list.h"

namespace zuv::ui {

DriveSelector::DriveSelector(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::DriveSelector), drives_(App().GetBackend().Drives()) {
    const std::string current = App().Files().GetCurrentDirectory();
    if (!current.empty() && drives_.find(sys::UpperAscii(current[0])) != std::string::npos) {
        drive_ = sys::UpperAscii(current[0]);
    } else if (!drives_.empty()) {
        drive_ = drives_[0];
    }
    Changed(Aspect::Items);
}

void DriveSelector::SetDrive(char drive) {
    drive = sys::UpperAscii(drive);
    // Choosing the present drive again does nothing, so the linked list keeps its directory
    // instead of jumping to the root.
    if (drive == drive_ || drives_.find(drive) == std::string::npos) {
        return;
    }
    drive_ = drive;
    Changed(Aspect::Value);
    if (directoryList_ != nullptr) {
        directoryList_->SetDrive(drive);
    }
    if (OnChange) {
        OnChange();
    }
}

}  // namespace zuv::ui

#include "ui/drive_selector.h"

#include "sys/system.h"
#include "ui/application.h"
#include "ui/directory_list.h"

namespace zuv::ui {

DriveSelector::DriveSelector(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::DriveSelector), drives_(App().GetBackend().Drives()) {
    const std::string current = App().Files().GetCurrentDirectory();
    if (!current.empty() && drives_.find(current[0] & ~0x20) != std::string::npos) {
        drive_ = static_cast<char>(current[0] & ~0x20);
    } else if (!drives_.empty()) {
        drive_ = drives_[0];
    }
    Changed(Aspect::Items);
}

void DriveSelector::SetDrive(char drive) {
    if (drive >= 'a' && drive <= 'z') {
        drive = static_cast<char>(drive - 'a' + 'A');
    }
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

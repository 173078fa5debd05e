// The Select Directory dialog TForm3: an edit box with the path, the
// directory list of a drive and the drive selector, linked, with OK and
// Cancel. The wizard's Browse button fills the edit box, shows the dialog
// modally and reads the edit box back (wizard_browse.cpp); the dialog itself
// creates no directory.
#pragma once

#include "ui/button.h"
#include "ui/directory_list.h"
#include "ui/drive_selector.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/panel.h"

namespace zuv::wizard {

class TForm3 : public ui::Form {
public:
    explicit TForm3(ui::Application& app);

    ui::GroupBox hintBox{*this, "hintBox"};
    ui::Memo hint{hintBox, "hint"};
    ui::Label fileLocationCaption{*this, "fileLocationCaption"};
    ui::Edit Edit1{*this, "Edit1"};
    ui::Label directoriesCaption{*this, "directoriesCaption"};
    ui::DirectoryList DirectoryListBox1{*this, "DirectoryListBox1"};
    ui::Label drivesCaption{*this, "drivesCaption"};
    ui::DriveSelector DriveComboBox1{*this, "DriveComboBox1"};
    ui::Button BitBtn1{*this, "BitBtn1"};
    ui::Button BitBtn2{*this, "BitBtn2"};

    void FormShow();
    void DirectoryListBox1Change();
};

}  // namespace zuv::wizard

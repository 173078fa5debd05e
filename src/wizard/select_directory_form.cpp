/*
 * Sets up the dialog's controls and keeps three views of one path in step: the edit box, the
 * directory list and the drive selector. When the form is shown, the edit box's text moves the
 * list, and the list's drive then sets the selector. Afterwards the direction turns round: a
 * change in the list writes its directory into the edit box.
 */
#include "wizard/select_directory_form.h"

#include "sys/exception.h"

namespace zuv::wizard {

TForm3::TForm3(ui::Application& app) : Form(app, "Form3") {
    SetCaption("Select Directory");
    SetBorderStyle(ui::BorderStyle::Dialog);
    SetAlwaysOnTop(true);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize(238, 296);

    hintBox.SetBounds(4, 0, 230, 92);
    hint.SetAlign(ui::Align::Client);
    hint.SetBorder(false);
    hint.SetReadOnly(true);
    hint.SetColor(ui::colors::BtnFace);
    hint.SetLines({"Double click on directory to open folder or type ", "directory location in box bellow.", "",
                   "if directory does not exists it will automaticaly be", "created."});

    fileLocationCaption.SetBounds(8, 98, 0, 0);
    fileLocationCaption.SetCaption("File Location");
    Edit1.SetBounds(8, 112, 222, 21);
    // Only a default: FormShow starts from whatever text is here when the dialog is shown.
    Edit1.SetText("C:\\Program Files");
    directoriesCaption.SetBounds(8, 138, 0, 0);
    directoriesCaption.SetCaption("Directories");
    DirectoryListBox1.SetBounds(8, 152, 140, 96);
    DirectoryListBox1.OnChange = [this] { DirectoryListBox1Change(); };
    drivesCaption.SetBounds(8, 252, 0, 0);
    drivesCaption.SetCaption("Drives:");
    DriveComboBox1.SetBounds(8, 266, 140, 22);
    DriveComboBox1.SetDirectoryList(&DirectoryListBox1);

    BitBtn1.SetBounds(156, 152, 74, 25);
    BitBtn1.SetCaption("&OK");
    BitBtn1.SetDefault(true);
    // No click handler is set, so OK takes the text as typed, without testing that the directory
    // exists.
    BitBtn1.SetModalResult(ui::ModalResult::Ok);
    BitBtn2.SetBounds(156, 184, 74, 25);
    BitBtn2.SetCaption("&Cancel");
    BitBtn2.SetCancel(true);
    BitBtn2.SetModalResult(ui::ModalResult::Cancel);
    SetActiveControl(&BitBtn1);

    OnShow = [this] { FormShow(); };
}

void TForm3::FormShow() {
    try {
        DirectoryListBox1.SetDirectory(Edit1.Text());
    } catch (const sys::EInOutError&) {
        // A directory that does not exist yet: the list stays where it was
        // and the edit box keeps the text.
        return;
    }
    // The selector names the drive the list now shows, without moving the
    // list to that drive's root.
    DriveComboBox1.SetDirectoryList(nullptr);
    DriveComboBox1.SetDrive(DirectoryListBox1.Drive());
    // Linked again only after the drive is set; left unlinked, a drive the user picks would no
    // longer move the list.
    DriveComboBox1.SetDirectoryList(&DirectoryListBox1);
}

void TForm3::DirectoryListBox1Change() { Edit1.SetText(DirectoryListBox1.Directory()); }

}  // namespace zuv::wizard

// The widget gallery: every widget of the framework on one form, page by
// page, with labels that report what the user did, so that a GUI driver can
// click through it and read the results, and screenshots show every widget.
#pragma once

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/check_list_box.h"
#include "ui/directory_list.h"
#include "ui/drive_selector.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/gradient_fill.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/page_container.h"
#include "ui/panel.h"
#include "ui/picture_view.h"
#include "ui/progress_bar.h"
#include "ui/timer.h"

namespace zuv::ui::gallery {

// A small modal dialog: OK, Cancel and an edit box.
class GalleryDialog : public Form {
public:
    // Lays out the dialog completely, so the caller has just to call ShowModal and then read
    // answer while the object still exists.
    explicit GalleryDialog(Application& app);

    // The widgets are public because GalleryForm reads answer from outside after the modal show.
    Label prompt{*this, "prompt"};
    Edit answer{*this, "answer"};
    Button ok{*this, "ok"};
    Button cancel{*this, "cancel"};
};

class GalleryForm : public Form {
public:
    // Pictures are read from folder (of the application's files).
    GalleryForm(Application& app, const std::string& folder);

    // Declared before the pages, which take it as their parent. Members are constructed in the
    // order written here and destroyed in reverse, so a parent has to stand above its children
    // throughout this class.
    PageContainer pages{*this, "pages"};

    // Page 1: text.
    Page textPage{pages, "Text"};
    Label plainLabel{textPage, "plainLabel"};
    Label leftLabel{textPage, "leftLabel"};
    Label centreLabel{textPage, "centreLabel"};
    Label rightLabel{textPage, "rightLabel"};
    Label wrappedLabel{textPage, "wrappedLabel"};
    Label timesLabel{textPage, "timesLabel"};
    Label courierLabel{textPage, "courierLabel"};
    ShadowLabel impactLabel{textPage, "impactLabel"};
    Label editCaption{textPage, "editCaption"};
    // The string is the control's name and need not match the member: this one is found as
    // "Edit1", not "edit". Code that looks controls up by name depends on these strings.
    Edit edit{textPage, "Edit1"};
    Label echo{textPage, "echo"};
    Memo memo{textPage, "Memo3"};
    // Holds "?" until the constructor has loaded the memo and counted its lines.
    Label memoLines{textPage, "memoLines"};

    // Page 2: buttons.
    Page buttonPage{pages, "Buttons"};
    Button defaultButton{buttonPage, "defaultButton"};
    Button plainButton{buttonPage, "plainButton"};
    Button disabledButton{buttonPage, "disabledButton"};
    Button back{buttonPage, "back"};
    Button next{buttonPage, "next"};
    Button install{buttonPage, "install"};
    Button accept{buttonPage, "accept"};
    Button decline{buttonPage, "decline"};
    Button folderButton{buttonPage, "folderButton"};
    // Shows the running count and the name of the button clicked last.
    Label clicks{buttonPage, "clicks"};
    CheckBox startMenu{buttonPage, "CheckBox1"};
    CheckBox desktop{buttonPage, "CheckBox2"};
    GroupBox installType{buttonPage, "installType"};
    // The two groups of radio buttons have different parents, so a choice here leaves the one
    // under finish alone: full and reboot both start checked.
    RadioButton full{installType, "full"};
    RadioButton min{installType, "min"};
    GroupBox finish{buttonPage, "finish"};
    RadioButton launch{finish, "RadioButton1"};
    RadioButton toWindows{finish, "RadioButton2"};
    RadioButton reboot{finish, "reboot"};
    // Rewritten by ShowChoices from the check boxes and both radio groups.
    Label choices{buttonPage, "choices"};

    // Page 3: lists.
    Page listPage{pages, "Lists"};
    Label shortcutsCaption{listPage, "shortcutsCaption"};
    CheckListBox shortcuts{listPage, "DK"};
    Label checked{listPage, "checked"};
    Label directoriesCaption{listPage, "directoriesCaption"};
    // Its OnChange handler keeps the directory label current, whether or not drives caused the
    // change.
    DirectoryList directories{listPage, "DirectoryListBox1"};
    DriveSelector drives{listPage, "DriveComboBox1"};
    Label directory{listPage, "directory"};
    ProgressBar progress{listPage, "ProgressBar1"};
    Button start{listPage, "start"};
    Label progressText{listPage, "progressText"};
    // Belongs to the form and not to the list page, unlike the progress bar it drives.
    Timer ticker{*this, "ticker"};

    // Page 4: pictures.
    Page picturePage{pages, "Pictures"};
    Panel frame{picturePage, "bitmapscreen"};
    // This view and the five after it are children of frame, so their positions count from the
    // panel's corner.
    PictureView bitmap{frame, "bitmap"};
    PictureView icon{frame, "icon"};
    PictureView metafile{frame, "metafile"};
    PictureView enhanced{frame, "enhanced"};
    PictureView fixedGif{frame, "Image4"};
    AnimatedPictureView animation{frame, "Image3"};
    PictureView information{picturePage, "information"};
    PictureView question{picturePage, "question"};
    PictureView warning{picturePage, "warning"};
    PictureView error{picturePage, "error"};
    Panel darkPanel{picturePage, "darkPanel"};
    // A child of the dark panel, whose grey has to show through the bitmap.
    PictureView transparentBitmap{darkPanel, "transparentBitmap"};
    Label pictureNotes{picturePage, "pictureNotes"};

    // Page 5: the gradient backdrop.
    Page gradientPage{pages, "Gradient"};
    // Fills the whole page by client alignment; the labels and the icon that follow are
    // transparent and let the gradient show.
    GradientFill backdrop{gradientPage, "MainScreen"};
    ShadowLabel header{gradientPage, "Setup_Header"};
    ShadowLabel header2{gradientPage, "Setup_Header2"};
    PictureView cornerIcon{gradientPage, "Image1"};
    Label footer{gradientPage, "Setup_Copyright"};

    // Page 6: boxes and modal windows.
    Page dialogPage{pages, "Dialogs"};
    Button notice{dialogPage, "notice"};
    Button confirmation{dialogPage, "confirmation"};
    Button warningBox{dialogPage, "warningBox"};
    Button errorBox{dialogPage, "errorBox"};
    Button query{dialogPage, "query"};
    Button modal{dialogPage, "modal"};
    // Collects the outcome of all six buttons on this page, so a result stays readable until the
    // next box is closed.
    Label answerLabel{dialogPage, "answerLabel"};

    // Below the pages.
    Panel bar{*this, "bar"};
    Button previousPage{bar, "previousPage"};
    Button nextPage{bar, "nextPage"};
    Label pageLabel{bar, "pageLabel"};

private:
    // The builders are meant to run once, from the constructor. They attach handlers and set
    // starting states, so a second call would undo what the user has chosen.
    void BuildTextPage();
    void BuildButtonPage();
    void BuildListPage();
    void BuildPicturePage(const std::string& folder);
    void BuildGradientPage();
    void BuildDialogPage();
    void BuildBar();
    void ShowChoices();
    void ShowChecked();
    // Shows a message box and waits for it to be closed before writing the answer into
    // answerLabel.
    void Ask(MessageKind kind, const std::string& text);

    // One count shared by the eight buttons that BuildButtonPage connects; it is never reset while
    // the form lives.
    int clickCount_ = 0;
};

}  // namespace zuv::ui::gallery

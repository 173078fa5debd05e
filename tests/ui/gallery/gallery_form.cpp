/*
 * Builds the gallery's pages in code and turns what the user does into label captions that can be
 * read from outside. The form's constructor runs one builder per page, then BuildBar, and fills
 * the memo last. The builders place the widgets, set their starting state and attach handlers that
 * capture this, so the handlers work on the form's own members. Labels that sum up several widgets
 * are written by ShowChoices and ShowChecked, which run once while building and again after each
 * click. GalleryDialog is the modal form that the last page opens.
 */
#include "gallery/gallery_form.h"

#include "ui/application.h"

namespace zuv::ui::gallery {

namespace {

// Has to match the number of Page members in GalleryForm: BuildBar shows it in the page label and
// disables Next by it.
constexpr int pageCount = 6;

std::string OnOff(bool on) { return on ? "yes" : "no"; }

// Many labels pass 0 for width and height and leave it to auto-sizing to fit the caption. The
// caption is therefore set after the bounds, or the zeros would overwrite the fitted size.
void Place(Control& control, int left, int top, int width, int height, const std::string& caption) {
    control.SetBounds(left, top, width, height);
    control.SetCaption(caption);
}

}  // namespace

GalleryDialog::GalleryDialog(Application& app) : Form(app, "GalleryDialog") {
    SetCaption("Gallery Dialog");
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(300, 120);
    Place(prompt, 10, 10, 0, 0, "Type something and press OK:");
    Place(answer, 10, 32, 280, 21, "");
    Place(ok, 120, 80, 80, 25, "&OK");
    ok.SetModalResult(ModalResult::Ok);
    ok.SetDefault(true);
    Place(cancel, 210, 80, 80, 25, "&Cancel");
    cancel.SetModalResult(ModalResult::Cancel);
    cancel.SetCancel(true);
    // Puts the focus into the edit box, so that typing can start as soon as the dialog opens.
    SetActiveControl(&answer);
}

GalleryForm::GalleryForm(Application& app, const std::string& folder) : Form(app, "GalleryForm") {
    SetCaption("ZUV Widget Gallery");
    SetPosition(FormPosition::ScreenCenter);
    SetClientSize(640, 480);
    // The pages take the upper 440 of the 480 client pixels; BuildBar puts the bar on the 40
    // below. BuildGradientPage relies on the same 640 and 440, so a new size has to be changed
    // there as well.
    pages.SetBounds(0, 0, 640, 440);
    BuildTextPage();
    BuildButtonPage();
    BuildListPage();
    BuildPicturePage(folder);
    BuildGradientPage();
    BuildDialogPage();
    BuildBar();
    memo.LoadFromFile(folder + "\\license.txt");
    // Counted after the memo has its bounds, scroll bar and text, and written over the "?" that
    // BuildTextPage left as a placeholder.
    memoLines.SetCaption("Memo lines: " + std::to_string(memo.DisplayedLineCount()));
}

void GalleryForm::BuildTextPage() {
    Place(plainLabel, 8, 8, 0, 0, "A plain label: MS Sans Serif, 11 pixels");
    // Auto-sizing is turned off before these are placed. Otherwise the labels would shrink to
    // their text and the three alignments would look the same. The white background makes their
    // full width visible.
    for (Label* label : {&leftLabel, &centreLabel, &rightLabel}) {
        label->SetAutoSize(false);
        label->SetColor(colors::White);
    }
    leftLabel.SetAlignment(Alignment::Left);
    centreLabel.SetAlignment(Alignment::Center);
    rightLabel.SetAlignment(Alignment::Right);
    Place(leftLabel, 8, 30, 200, 16, "Left aligned");
    Place(centreLabel, 216, 30, 200, 16, "Centred");
    Place(rightLabel, 424, 30, 208, 16, "Right aligned");
    // Fixes the width at 300 for the text to wrap in; the height of 0 is left for auto-sizing to
    // fill in.
    wrappedLabel.SetBounds(8, 54, 300, 0);
    wrappedLabel.SetWordWrap(true);
    wrappedLabel.SetCaption("A wrapped label: You must select Accept or Decline to Continue with installation. "
                            "if you accept License then click Accept!");
    // Here and below, the font is set before the caption, so that the size fitted to the caption
    // is that of the final font.
    timesLabel.SetFont({"Times New Roman", 21, colors::Navy});
    Place(timesLabel, 320, 54, 0, 0, "Times New Roman, 21 pixels");
    courierLabel.SetFont({"Courier New", 13, colors::Red});
    Place(courierLabel, 320, 84, 0, 0, "Courier New 13: 0123456789");
    impactLabel.SetFont({"Impact", 35, colors::Black});
    impactLabel.SetShadowColor(colors::Gray);
    impactLabel.SetShadowSize(2);
    impactLabel.SetShadowPosition(ShadowPosition::RightBottom);
    Place(impactLabel, 8, 120, 0, 0, "Impact with a shadow");
    Place(editCaption, 8, 220, 0, 0, "File Location");
    Place(edit, 8, 236, 300, 21, "C:\\Program Files");
    Place(echo, 320, 240, 0, 0, "Echo: C:\\Program Files");
    // Attached after the starting text is in place; the echo label gets the matching first caption
    // by hand.
    edit.OnChange = [this] { echo.SetCaption("Echo: " + edit.Text()); };
    memo.SetBounds(8, 266, 300, 160);
    memo.SetReadOnly(true);
    memo.SetScrollBars(ScrollBars::Vertical);
    Place(memoLines, 320, 270, 0, 0, "Memo lines: ?");
}

void GalleryForm::BuildButtonPage() {
    Place(defaultButton, 8, 8, 110, 25, "&Default");
    defaultButton.SetDefault(true);
    Place(plainButton, 126, 8, 110, 25, "P&lain");
    Place(disabledButton, 244, 8, 110, 25, "Disabled");
    disabledButton.SetEnabled(false);
    // Holds references to the form's own buttons, so the loop configures the members themselves
    // and not copies.
    const struct {
        Button& button;
        const char* caption;
        StockGlyph glyph;
    } flat[] = {
        {back, "&Back", StockGlyph::ArrowLeft}, {next, "&Next", StockGlyph::ArrowRight},
        {install, "&Install", StockGlyph::Install}, {accept, "Accept", StockGlyph::Check},
        {decline, "Decline", StockGlyph::Cross}, {folderButton, "Folder", StockGlyph::Folder},
    };
    // Buttons 94 wide in steps of 100 leave gaps of 6: the first stands at 8, the sixth at 508,
    // and the row ends at 602, inside the 640 of the page.
    int left = 8;
    for (const auto& entry : flat) {
        Place(entry.button, left, 44, 94, 26, entry.caption);
        entry.button.SetFlat(true);
        entry.button.SetGlyph(entry.glyph);
        left += 100;
    }
    // disabledButton is left out, as it cannot be clicked.
    for (Button* button : {&defaultButton, &plainButton, &back, &next, &install, &accept, &decline, &folderButton}) {
        // button is captured by value, since the loop variable is gone when the click comes; the
        // widget it points to lives as long as the form. The label shows the control's name and
        // not its caption, as in "Clicks: 1 (back)".
        button->OnClick = [this, button] {
            clicks.SetCaption("Clicks: " + std::to_string(++clickCount_) + " (" + button->Name() + ")");
        };
    }
    Place(clicks, 8, 80, 0, 0, "Clicks: 0");
    Place(startMenu, 8, 106, 220, 20, "Add Folder to Start Menu");
    Place(desktop, 8, 130, 220, 20, "Add Folder to Desktop");
    desktop.SetChecked(true);
    Place(installType, 8, 160, 300, 80, " Install type ");
    // Positions inside a group box count from the box, not from the page.
    Place(full, 12, 22, 280, 20, "Full Install ( All Files will be installed )");
    Place(min, 12, 48, 280, 20, "Only Files need to run from Network will be installed");
    full.SetChecked(true);
    Place(finish, 320, 160, 300, 104, " Finish ");
    Place(launch, 12, 22, 280, 20, "Launch Program after installed");
    Place(toWindows, 12, 48, 280, 20, "Return to Windows after installed");
    Place(reboot, 12, 74, 280, 20, "Re Boot Windows After installed");
    reboot.SetChecked(true);
    // The list type is spelled out because the pointers have three different widget types, from
    // which no common type could be deduced.
    for (Control* control : std::initializer_list<Control*>{&startMenu, &desktop, &full, &min, &launch, &toWindows, &reboot}) {
        control->OnClick = [this] { ShowChoices(); };
    }
    choices.SetBounds(8, 280, 0, 0);
    // Shows the starting state before any click: "Start menu: no, desktop: yes, type: full,
    // finish: reboot".
    ShowChoices();
}

// Reads the state afresh from the widgets and keeps none of its own, so it can be called at any
// time after they exist. The radio buttons are tested in order, with "none" when no button of the
// group is checked.
void GalleryForm::ShowChoices() {
    const char* type = full.Checked() ? "full" : min.Checked() ? "min" : "none";
    const char* end = launch.Checked() ? "launch" : toWindows.Checked() ? "windows" : reboot.Checked() ? "reboot" : "none";
    choices.SetCaption("Start menu: " + OnOff(startMenu.Checked()) + ", desktop: " + OnOff(desktop.Checked()) +
                       ", type: " + type + ", finish: " + end);
}

void GalleryForm::BuildListPage() {
    Place(shortcutsCaption, 8, 8, 0, 0, "Add Shortcut to Desktop?");
    shortcuts.SetBounds(8, 24, 200, 120);
    for (const char* item : {"Demo Program", "Read Me", "Uninstall"}) {
        shortcuts.AddItem(item);
    }
    shortcuts.SetChecked(0, true);
    shortcuts.SetChecked(2, true);
    shortcuts.OnClickCheck = [this] { ShowChecked(); };
    checked.SetBounds(8, 150, 0, 0);
    // With items 0 and 2 checked above, this writes "Checked: Demo Program, Uninstall".
    ShowChecked();
    Place(directoriesCaption, 230, 8, 0, 0, "Directories");
    directories.SetBounds(230, 24, 200, 150);
    drives.SetBounds(230, 180, 200, 22);
    // Links the selector to the list before the label below reads the list's directory for the
    // first time.
    drives.SetDirectoryList(&directories);
    Place(directory, 230, 210, 0, 0, "Directory: " + directories.Directory());
    directories.OnChange = [this] { directory.SetCaption("Directory: " + directories.Directory()); };
    progress.SetBounds(8, 250, 400, 18);
    Place(start, 8, 276, 90, 25, "&Start");
    Place(progressText, 110, 281, 0, 0, "Progress: 0");
    // Off until Start is clicked, so the bar stays at 0 while the user looks at other pages.
    ticker.SetEnabled(false);
    ticker.SetInterval(50);
    ticker.OnTimer = [this] {
        progress.StepBy(10);
        progressText.SetCaption("Progress: " + std::to_string(progress.Position()));
        // The ticker stops itself on reaching the maximum. With a maximum of 100, that takes ten
        // ticks of 50 ms, about half a second.
        if (progress.Position() == progress.Max()) {
            ticker.SetEnabled(false);
        }
    };
    start.OnClick = [this] {
        // Start also works in the middle of a run: the bar goes back to 0 and the ticker simply
        // stays on.
        progress.SetPosition(0);
        ticker.SetEnabled(true);
    };
}

void GalleryForm::ShowChecked() {
    std::string text;
    for (int i = 0; i < shortcuts.Count(); ++i) {
        if (shortcuts.Checked(i)) {
            // The separator goes in front of an item once text holds something, so there is no
            // comma at either end and an empty list gives "Checked: ".
            text += (text.empty() ? "" : ", ") + shortcuts.Item(i);
        }
    }
    checked.SetCaption("Checked: " + text);
}

void GalleryForm::BuildPicturePage(const std::string& folder) {
    frame.SetBounds(8, 8, 520, 130);
    frame.SetBevelOuter(BevelCut::Raised);
    frame.SetBevelInner(BevelCut::Lowered);
    frame.SetBevelWidth(2);
    const struct {
        PictureView& view;
        int left;
        const char* file;
    } sized[] = {
        {bitmap, 10, "picture.bmp"}, {icon, 60, "picture.ico"}, {metafile, 102, "picture.wmf"},
        {enhanced, 208, "picture.emf"},
    };
    for (const auto& entry : sized) {
        // The 1 x 1 size is a placeholder; auto-sizing, on before the file is loaded, replaces it
        // with the size of the picture.
        entry.view.SetBounds(entry.left, 10, 1, 1);
        entry.view.SetAutoSize(true);
        entry.view.LoadFromFile(folder + "\\" + entry.file);
    }
    // Keeps its bounds, without auto-sizing, to show how a picture behaves in a view of a given
    // size.
    fixedGif.SetBounds(282, 10, 105, 105);
    fixedGif.LoadFromFile(folder + "\\animation.gif");
    animation.SetBounds(400, 10, 1, 1);
    animation.LoadFromFile(folder + "\\animation.gif");
    int left = 8;
    for (auto [view, stock] : {std::pair{&information, StockIcon::Information}, {&question, StockIcon::Question},
                               {&warning, StockIcon::Warning}, {&error, StockIcon::Error}}) {
        // The icons start at 8, 48, 88 and 128, which leaves the dark panel at 180 clear of them.
        view->SetBounds(left, 150, 1, 1);
        view->SetAutoSize(true);
        view->LoadStockIcon(stock);
        left += 40;
    }
    darkPanel.SetBounds(180, 150, 80, 50);
    darkPanel.SetBevelOuter(BevelCut::None);
    darkPanel.SetColor(colors::Gray);
    transparentBitmap.SetBounds(20, 10, 1, 1);
    transparentBitmap.SetAutoSize(true);
    // Set on the same bitmap that the frame shows opaque, so the two can be compared; the grey
    // panel behind it makes the transparent parts visible.
    transparentBitmap.SetTransparent(true);
    transparentBitmap.LoadFromFile(folder + "\\picture.bmp");
    pictureNotes.SetBounds(8, 210, 520, 0);
    pictureNotes.SetWordWrap(true);
    pictureNotes.SetCaption("In the frame: a bitmap, an icon, a placeable metafile and an enhanced metafile, each "
                            "sized to its picture; a GIF in a fixed 105 x 105 view; the animated GIF. Below: the "
                            "system icons, and the bitmap again, transparent on a grey panel.");
}

void GalleryForm::BuildGradientPage() {
    backdrop.SetAlign(Align::Client);
    backdrop.SetFromColor(colors::Blue);
    backdrop.SetToColor(colors::Black);
    backdrop.SetSteps(255);
    header.SetTransparent(true);
    header.SetFont({"Impact", 35, colors::Black});
    header.SetShadowColor(colors::White);
    header.SetShadowSize(2);
    header.SetShadowPosition(ShadowPosition::RightBottom);
    Place(header, 8, 1, 0, 0, "ZUV - Ostravel 32Bit v1.0");
    header2.SetTransparent(true);
    header2.SetFont({"Times New Roman", 13, colors::Black});
    header2.SetShadowColor(colors::White);
    header2.SetShadowSize(1);
    header2.SetShadowPosition(ShadowPosition::RightBottom);
    // Stands 2 pixels below the header, whose height is known only once its font, shadow and
    // caption are set. A header 40 high at top 1 would give 1 + 40 + 2 = 43.
    Place(header2, 18, header.Top() + header.Height() + 2, 0, 0, "A gallery of every widget of the form framework");
    cornerIcon.SetAutoSize(true);
    cornerIcon.SetTransparent(true);
    cornerIcon.LoadStockIcon(StockIcon::Application);
    // Left is 592, so an icon 32 wide ends at 624 and leaves a margin of 16.
    cornerIcon.SetBounds(640 - 48, 8, 32, 32);
    footer.SetTransparent(true);
    footer.SetAlignment(Alignment::Center);
    footer.SetFont({"MS Sans Serif", 11, colors::White});
    footer.SetCursor(Cursor::Hand);
    footer.SetCaption("Copyright (C) the gallery of the ZUV form framework");
    // Comes after the font and the caption because the height they produce is read here. A footer
    // 13 high would get top 440 - 13 - 10 = 417, which leaves 10 pixels under it. The full width
    // of 640 gives the centring its room.
    footer.SetBounds(0, 440 - footer.Height() - 10, 640, footer.Height());
}

void GalleryForm::Ask(MessageKind kind, const std::string& text) {
    // Indexed by the number of the result that ShowMessage returns, so the names must keep the
    // order of those values and cover each one that can come back.
    static const char* const names[] = {"None", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    answerLabel.SetCaption(std::string("Answer: ") + names[static_cast<int>(App().ShowMessage(text, kind))]);
}

void GalleryForm::BuildDialogPage() {
    const struct {
        Button& button;
        const char* caption;
    } buttons[] = {
        {notice, "Show &Notice"}, {confirmation, "Show &Confirmation"}, {warningBox, "Show &Warning"},
        {errorBox, "Show &Error"}, {query, "&Input Query"},        {modal, "&Modal Form"},
    };
    // Steps of 32 put the six buttons at 8, 40, 72, 104, 136 and 168.
    int top = 8;
    for (const auto& entry : buttons) {
        Place(entry.button, 8, top, 160, 25, entry.caption);
        top += 32;
    }
    Place(answerLabel, 180, 12, 0, 0, "Answer: none");
    notice.OnClick = [this] { Ask(MessageKind::Notice, "This is a notice."); };
    confirmation.OnClick = [this] {
        Ask(MessageKind::Confirmation, "Create New Directory for Installation [C:\\Gallery] ?");
    };
    warningBox.OnClick = [this] { Ask(MessageKind::Warning, "Abort Setup Process ?"); };
    errorBox.OnClick = [this] {
        Ask(MessageKind::Error,
            "Unable to locate \"disk.002\" on this segment!\n\rCorrect and then press OK, or Cancel to abort");
    };
    query.OnClick = [this] {
        // Goes in as the text offered to the user and comes back as the text entered, which is
        // shown only after OK.
        std::string text = "a:\\";
        const bool ok = App().InputQuery("Mount Segment #2", "Directory Path:", text);
        answerLabel.SetCaption(ok ? "Answer: OK " + text : "Answer: Cancel");
    };
    modal.OnClick = [this] {
        // A new dialog for each click, so the edit box starts empty. It stays alive after
        // ShowModal until the handler ends, which is why its text can still be read below, after
        // Cancel as well as after OK.
        GalleryDialog dialog(App());
        const ModalResult result = dialog.ShowModal();
        answerLabel.SetCaption(std::string("Answer: modal ") + (result == ModalResult::Ok ? "OK " : "Cancel ") +
                               dialog.answer.Text());
    };
}

void GalleryForm::BuildBar() {
    bar.SetBounds(0, 440, 640, 40);
    bar.SetBevelOuter(BevelCut::Raised);
    Place(previousPage, 8, 8, 100, 25, "< &Previous");
    Place(nextPage, 116, 8, 100, 25, "Ne&xt >");
    pageLabel.SetBounds(232, 13, 0, 0);
    // The one place that brings the bar in line with the page: label first, then the two buttons.
    // On the first page it writes "Page 1 of 6: Text".
    auto showPage = [this] {
        const int index = pages.PageIndex();
        pageLabel.SetCaption("Page " + std::to_string(index + 1) + " of " + std::to_string(pageCount) + ": " +
                             pages.PageAt(index).Caption());
        // Disabling the buttons at the ends is what keeps their handlers within 0 to 5, since
        // those add or subtract 1 without a check.
        previousPage.SetEnabled(index > 0);
        nextPage.SetEnabled(index + 1 < pageCount);
    };
    pages.OnPageChanged = showPage;
    previousPage.OnClick = [this] { pages.SetPageIndex(pages.PageIndex() - 1); };
    nextPage.OnClick = [this] { pages.SetPageIndex(pages.PageIndex() + 1); };
    // Called by hand once, because no page change has happened yet and the label and buttons need
    // their first state.
    showPage();
}

}  // namespace zuv::ui::gallery

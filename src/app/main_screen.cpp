/*
 * Drives one run of the setup, from the first showing of the screen to its close. FormShow fixes
 * the directories, loads the script and starts the timer; the timer's tick shows the preparing
 * window and then the wizard, records how the run ended and closes the screen; FormClose cleans up
 * and settles the restart. The stages share state_, which holds the directories and the script's
 * entries, and end_, which stays Cancelled until a stage sets something else. Attach has to be
 * called before the tick, which uses both windows without a check.
 */
#include "app/main_screen.h"

#include <algorithm>

#include "app/setup_copy.h"
#include "media/preparing_form.h"
#include "shell/install_script.h"
#include "shell/windows_dir.h"
#include "shell/private_temp_dir.h"
#include "sys/ascii.h"
#include "sys/exception.h"
#include "ui/application.h"
#include "wizard/wizard_form.h"

namespace zuv::app {

namespace {

// The script gives font sizes in points; the labels take the character
// height in pixels at 96 pixels per inch. A size of 0 or less is no size:
// the label keeps its own.
int PixelsOfPoints(int points, int currentPixels) { return points > 0 ? (points * 96 + 36) / 72 : currentPixels; }
// Rounds to the nearest point, as its counterpart does to the nearest pixel. The header's 35
// pixels become (2520 + 48) / 96 = 26 points, and those become (2496 + 36) / 72 = 35 pixels again,
// so a size the script leaves alone survives the trip.
int PointsOfPixels(int pixels) { return (pixels * 72 + 48) / 96; }

// The reverse of Apply: what is read here in points and script colours is what Apply later turns
// back into pixels and screen colours.
shell::HeaderLook LookOf(const ui::ShadowLabel& label) {
    const ui::Font& font = label.GetFont();
    return {label.Caption(), font.name, PointsOfPixels(font.height), static_cast<shell::ColorValue>(font.color),
            static_cast<shell::ColorValue>(label.ShadowColor())};
}

void Apply(const shell::HeaderLook& look, ui::ShadowLabel& label) {
    label.SetCaption(look.text);
    // The whole font is replaced, so the present height is handed in as the fallback for a size of
    // 0 or less.
    label.SetFont({look.fontName, PixelsOfPoints(look.fontSize, label.GetFont().height),
                   static_cast<ui::Color>(look.fontColor)});
    label.SetShadowColor(static_cast<ui::Color>(look.shadowColor));
}

// Only the text is converted, so word must be given in capitals.
bool ContainsUpper(const std::string& text, const char* word) {
    return sys::UpperAscii(text).find(word) != std::string::npos;
}

}  // namespace

TMainSetup::TMainSetup(ui::Application& app, sys::System& system, std::string commandLineDir, shell::SetupLog& log)
    : Form(app, "MainSetup"),
      WinReboot1(system),
      system_(system),
      commandLineDir_(std::move(commandLineDir)),
      log_(log) {
    SetCaption("ZUV 32Bit Installer");
    SetBorderStyle(ui::BorderStyle::None);
    SetBorderIcons(false);
    OnShow = [this] { FormShow(); };
    // Must be set before the window is maximized at the end of the constructor, since FormResize
    // is what places the headers, the picture and the footer.
    OnResize = [this] { FormResize(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };

    MainScreen.SetAlign(ui::Align::Client);
    MainScreen.SetFromColor(ui::colors::Blue);
    MainScreen.SetToColor(ui::colors::Black);
    MainScreen.SetSteps(255);

    Setup_Header.SetTransparent(true);
    Setup_Header.SetLeft(8);
    Setup_Header.SetFont({"Impact", 35, ui::colors::Black});
    Setup_Header.SetShadowColor(ui::colors::White);
    Setup_Header.SetShadowSize(2);
    Setup_Header.SetShadowPosition(ui::ShadowPosition::RightBottom);
    Setup_Header.SetCaption(shell::InitialHeaderText);

    Setup_Header2.SetTransparent(true);
    Setup_Header2.SetLeft(18);
    Setup_Header2.SetFont({"Times New Roman", 13, ui::colors::Black});
    Setup_Header2.SetShadowColor(ui::colors::White);
    Setup_Header2.SetShadowSize(1);
    Setup_Header2.SetShadowPosition(ui::ShadowPosition::RightBottom);
    Setup_Header2.SetCaption(shell::InitialCreditLine);

    Image1.SetTransparent(true);
    Image1.SetAutoSize(true);
    Image1.SetTop(8);
    Image1.LoadStockIcon(ui::StockIcon::Program);
    Image1.OnDblClick = [this] { Image1DblClick(); };

    Setup_Copyright.SetTransparent(true);
    Setup_Copyright.SetAlignment(ui::Alignment::Center);
    Setup_Copyright.SetCursor(ui::Cursor::Hand);
    Setup_Copyright.SetFont({"MS Sans Serif", 11, ui::colors::White});
    Setup_Copyright.SetCaption(CopyrightNotice);
    // Sized to its text's height once; its width follows the screen.
    Setup_Copyright.SetAutoSize(false);

    bitmapscreen.SetBevelOuter(ui::BevelCut::Raised);
    bitmapscreen.SetBevelInner(ui::BevelCut::Raised);
    bitmapscreen.Hide();
    Image3.SetAutoSize(true);
    Image4.SetBounds(5, 5, 105, 105);

    // Stays off until FormShow has loaded the script, so that the preparing window cannot come up
    // before the setup state is filled.
    Timer1.SetEnabled(false);
    Timer1.SetInterval(1000);
    Timer1.OnTimer = [this] { Timer1Timer(); };

    // The first layout happens here, before any script has been read.
    SetWindowState(ui::WindowState::Maximized);
}

// Keeps plain pointers. The preparing window is destroyed through the application after its stage
// and its pointer cleared; ZUV stays set, because the close still reads its restart box.
void TMainSetup::Attach(wizard::TZUV& wizard, media::TUnzip& preparing) {
    ZUV = &wizard;
    Unzip = &preparing;
}

void TMainSetup::FormShow() {
    // Filled again only once the directory has been entered. FormClose goes by it, so after a
    // failed change no setup files are touched.
    state_.CommandLineDir.clear();
    if (!commandLineDir_.empty()) {
        if (!system_.SetCurrentDirectory(commandLineDir_)) {
            // The start-up stops here: no script, no timer. The screen stays
            // until the user double-clicks the corner picture.
            const std::string message =
                "Cannot change to the directory " + commandLineDir_ + ". " + sys::ErrorText(system_.LastError());
            log_.Write(message);
            end_ = SetupEnd::CouldNotStart;
            throw sys::EInOutError(message);
        }
        state_.CommandLineDir = commandLineDir_;
    }
    state_.SourceDir = system_.GetCurrentDirectory();
    // A root such as "C:\" has three characters and already ends in a backslash; "C:\DIST" gets
    // one, so that file names can be appended directly.
    if (state_.SourceDir.size() > 3) state_.SourceDir += "\\";
    const std::string windowsDir = shell::GetWindowsDir(system_);
    // The first three characters of the Windows directory are its drive's root: "C:\WINDOWS" gives
    // "C:\".
    state_.SystemDrive = windowsDir.substr(0, 3);
    // Made fresh, so there is nothing in it to empty. Without one the
    // preparing stage cannot expand the set and ends the run.
    state_.WorkDir = shell::MakeWorkDir(system_);
    if (state_.WorkDir.empty()) {
        log_.Write("Setup started from " + state_.SourceDir + "; no work directory can be made in " + windowsDir +
                   "\\Temp: " + sys::ErrorText(system_.LastError()));
    } else {
        log_.Write("Setup started from " + state_.SourceDir + ", work directory " + state_.WorkDir);
    }
    App().ProcessMessages();
    LoadScript();
    try {
        Timer1.SetEnabled(true);
    } catch (...) {
        // Everything goes on from the timer: without it the run ends here,
        // rather than wait on its backdrop for ever. The error is shown
        // first, while the program still runs.
        end_ = SetupEnd::CouldNotStart;
        // The bare throw raises the exception being handled again inside the dispatcher, so this
        // call must stay within the catch block.
        App().DispatchEvent([] { throw; });
        Close();
    }
}

void TMainSetup::FormResize() {
    const int w = Image1.Width();
    // Leaves half the picture's width free at the right edge: a picture 32 wide starts 48 from it.
    Image1.SetLeft(Width() - (w + w / 2));
    Setup_Copyright.SetBounds(0, MainScreen.Height() - Setup_Copyright.Height() - 10, MainScreen.Width(),
                              Setup_Copyright.Height());
    Setup_Header.SetTop(1);
    // Placed after the first header, whose top and height it builds on.
    Setup_Header2.SetTop(Setup_Header.Top() + Setup_Header.Height() + 2);
}

void TMainSetup::Timer1Timer() {
    // Switched off first: ShowModal lasts as long as the window is open, and another tick in that
    // time would start the stage again.
    Timer1.SetEnabled(false);
    Unzip->ShowModal();
    // Read before the form is destroyed below. When the user aborted, end_ keeps its starting
    // value, Cancelled.
    const bool aborted = Unzip->Aborted;
    if (aborted && !Unzip->UserAborted) end_ = SetupEnd::ExpansionFailed;
    App().DestroyForm(*Unzip);
    Unzip = nullptr;
    if (!aborted) {
        ZUV->ShowModal();
        switch (ZUV->Result()) {
            case wizard::InstallResult::Completed:
                // A run that reached its end still counts as Incomplete if the wizard lists even
                // one item as not installed.
                end_ = ZUV->NotInstalled().empty() ? SetupEnd::Installed : SetupEnd::Incomplete;
                restartNeeded_ = ZUV->RestartNeeded();
                break;
            case wizard::InstallResult::Failed:
                end_ = SetupEnd::InstallFailed;
                break;
            case wizard::InstallResult::NotRun:
                break;
        }
    }
    Close();
}

// The restart comes last, since the clean-up of the work directory and the setup copy has to be
// done before Windows goes down.
void TMainSetup::FormClose(ui::CloseAction&) {
    for (auto* list : {&state_.DirectoryEntries, &state_.FileEntries, &state_.ShortcutEntries, &state_.IniEntries,
                       &state_.WorkstationFileEntries}) {
        list->clear();
    }
    EmptyWorkDir();
    if (!state_.CommandLineDir.empty()) {
        // A directory named on the command line may be the publisher's own distribution, so its
        // files are removed only if this test finds a temporary copy. A run started without such a
        // directory skips the step altogether.
        if (IsTemporaryCopy(system_, state_.SourceDir)) {
            EmptySetupCopy(system_, state_.SourceDir);
        } else {
            log_.Write("The setup files in " + state_.SourceDir + " stay: it is a distribution, not a temporary copy");
        }
    }
    RestartIfWanted();
}

// A restart the user chose in the wizard goes ahead without a question; one that is only needed is
// asked about first. NoRestart overrules both and is tested before the question, so that none
// appears. restartKeptBack_ is set only when a restart was due and did not happen.
void TMainSetup::RestartIfWanted() {
    const bool chosen = RestartChosen();
    if (!chosen && !restartNeeded_) return;
    if (NoRestart) {
        restartKeptBack_ = true;
        log_.Write("Windows is not restarted: the command line said so");
        return;
    }
    if (!chosen && App().ShowMessage(RestartNeededQuestion, ui::MessageKind::Proposal) != ui::ModalResult::Yes) {
        restartKeptBack_ = true;
        log_.Write("Windows is not restarted: the user will restart it later");
        return;
    }
    log_.Write("Restarting Windows");
    WinReboot1.ShutdownWindows(shell::ExitWindowsReboot);
}

void TMainSetup::Image1DblClick() {
    // A setup ended before anything was installed never restarts Windows.
    if (ZUV != nullptr) ZUV->reboot.SetChecked(false);
    Close();
}

void TMainSetup::EmptyWorkDir() {
    // With an empty name the search below would run over the root of the current drive. It also
    // makes a further call do nothing once the directory is gone.
    if (state_.WorkDir.empty()) return;
    // Everything in it is the run's own: a member that came out read-only
    // goes too.
    for (const sys::FoundFile& found : system_.FindFiles(state_.WorkDir + "\\*.*", sys::attr::AnyFile)) {
        // Subdirectories are not entered; one that is left makes RemoveDirectory fail, and WorkDir
        // then keeps its name.
        if ((found.attributes & sys::attr::Directory) != 0) continue;
        const std::string path = state_.WorkDir + "\\" + found.name;
        // Windows refuses to delete a file while it is marked read-only.
        if ((found.attributes & sys::attr::ReadOnly) != 0) system_.SetAttributes(path, sys::attr::Normal);
        system_.DeleteFile(path);
    }
    // Once removed, its name may be anybody's: the run forgets it.
    if (system_.RemoveDirectory(state_.WorkDir)) state_.WorkDir.clear();
}

void TMainSetup::LoadScript() {
    // The look on screen goes in as the starting values, so a key the script leaves out changes
    // nothing.
    shell::ScriptLook look = CurrentLook();
    shell::ReadInstallScript(system_, state_, look);
    ApplyLook(look);
    SetColor(MainScreen.FromColor());
    // Has to follow ApplyLook, because it searches the captions the script has just set.
    ApplyFooterSwitch();
    if (ZUV != nullptr) ZUV->PresetFromScript();
}

shell::ScriptLook TMainSetup::CurrentLook() const {
    // Filled by position, so the order must follow the fields of ScriptLook.
    return {static_cast<shell::ColorValue>(MainScreen.FromColor()), static_cast<shell::ColorValue>(MainScreen.ToColor()),
            LookOf(Setup_Header), LookOf(Setup_Header2)};
}

void TMainSetup::ApplyLook(const shell::ScriptLook& look) {
    MainScreen.SetFromColor(static_cast<ui::Color>(look.FromColor));
    MainScreen.SetToColor(static_cast<ui::Color>(look.ToColor));
    Apply(look.Setup_Header, Setup_Header);
    Apply(look.Setup_Header2, Setup_Header2);
}

// Works one way only: the credit line replaces the notice, and nothing here puts the notice back.
void TMainSetup::ApplyFooterSwitch() {
    if (ContainsUpper(Setup_Header.Caption(), "TICKETMASTER") || ContainsUpper(Setup_Header2.Caption(), "TICKETMASTER")) {
        Setup_Copyright.SetCaption(FooterCreditLine);
    }
}

// Loads the picture into one of the two views, fits the panel around it with a margin of 5 on each
// side, then moves the panel to the place the script asked for. Both views are hidden first so
// that only the one in use shows.
void TMainSetup::ShowPicturePanel() {
    Image3.Hide();
    Image4.Hide();
    const std::string picture = state_.WorkDir + "\\" + state_.BitmapFile;
    if (ContainsUpper(state_.BitmapFile, "GIF")) {
        Image3.LoadFromFile(picture);
        Image3.SetBounds(5, 5, Image3.Width(), Image3.Height());
        Image3.Show();
        // The panel follows the picture here: one of 200 by 100 gives a panel of 210 by 110.
        bitmapscreen.SetBounds(bitmapscreen.Left(), bitmapscreen.Top(), Image3.Width() + 10, Image3.Height() + 10);
    } else {
        // The view keeps its size and shows the picture unscaled from its
        // top left corner.
        Image4.LoadFromFile(picture);
        Image4.SetBounds(5, 5, 105, 105);
        Image4.Show();
        bitmapscreen.SetBounds(bitmapscreen.Left(), bitmapscreen.Top(), 115, 115);
    }
    bitmapscreen.Show();
    Repaint();
    App().ProcessMessages();
    const int width = bitmapscreen.Width();
    // AlignCenter wins over AlignLeft, and with neither the panel goes to the right. On a screen
    // 800 wide, a panel of 115 starts at 400 - 57 = 343, at 20, or at 800 - 115 - 20 = 665.
    const int left = state_.AlignCenter ? MainScreen.Width() / 2 - width / 2
                     : state_.AlignLeft ? 20
                                        : MainScreen.Width() - width - 20;
    bitmapscreen.SetBounds(left, Setup_Header2.Top() + 30, width, bitmapscreen.Height());
    Repaint();
    App().ProcessMessages();
}

// Without an attached wizard there is no box to read, and the answer is no.
bool TMainSetup::RestartChosen() const { return ZUV != nullptr && ZUV->reboot.Checked(); }

}  // namespace zuv::app

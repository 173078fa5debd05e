/*
 * Builds the wizard's pages and button bar and looks after the form from its creation to its
 * close. The constructor lays out the controls and wires the buttons to the navigation, browse and
 * installation methods. PresetFromScript then settles the final choice from the script, FormShow
 * fills in the folder, licence and destination from the setup state, and FormClose decides whether
 * a chosen restart still stands. The controls carry the choices between these steps, so their
 * order counts: FormShow reads the enabled state of RadioButton1, which PresetFromScript sets.
 */
#include "wizard/wizard_form.h"

#include <vector>

#include "shell/file_utils.h"
#include "sys/ascii.h"
#include "ui/application.h"
#include "wizard/select_directory_form.h"

namespace zuv::wizard {

namespace {

// The licence notice of the setup tool the wizard is built with. It is
// replaced by the product's licence text (or cleared) before the wizard
// first shows, so nobody reads it; until then it makes the licence page
// count as one that must be accepted, which the early advance past the
// welcome page relies on.
constexpr const char* builtInLicence =
    "ZUV Setup - Licence Agreement\n"
    "\n"
    "This setup program was prepared with ZUV Setup, a tool for\n"
    "building installation disks and distribution directories.\n"
    "\n"
    "1. The setup program, its script and the archive set it\n"
    "   installs from are distributed by the publisher of the\n"
    "   software being installed, under the publisher's licence.\n"
    "\n"
    "2. The makers of ZUV Setup grant the publisher the right to\n"
    "   distribute this setup program, unchanged, together with\n"
    "   the publisher's own software.\n"
    "\n"
    "3. This setup program is provided as is, without warranty of\n"
    "   any kind, either expressed or implied, including but not\n"
    "   limited to the implied warranties of merchantability and\n"
    "   fitness for a particular purpose.\n"
    "\n"
    "4. In no event shall the makers of ZUV Setup be liable for\n"
    "   any damages whatsoever, including loss of data, loss of\n"
    "   profits or interruption of business, arising out of the\n"
    "   use of or the inability to use this setup program.\n"
    "\n"
    "5. You may not decompile, disassemble or otherwise reverse\n"
    "   engineer this setup program, except as the law of your\n"
    "   country expressly allows.\n"
    "\n"
    "6. The setup program copies files to your computer, creates\n"
    "   shortcuts and program folders, writes configuration\n"
    "   entries and records what it installed so that it can be\n"
    "   removed again.\n"
    "\n"
    "If you do not agree with these terms, press Decline: the\n"
    "setup ends and nothing is installed.";

// The lines are broken by hand because Memo1 shows them with word wrap off. A new line has to fit
// the memo's width of 370, as nothing will wrap it.
constexpr const char* welcomeNotice =
    "Please close all other Windows programs before you run\n"
    "this Setup program.\n"
    "\n"
    "Press Cancel to quit Setup now, close the programs that are\n"
    "still running (restart Windows if you must), then start\n"
    "Setup again. Press Next to continue.\n"
    "\n"
    "WARNING: This software is protected by copyright law and\n"
    "by international treaties. Reproducing or distributing it,\n"
    "or any part of it, without permission is against the law\n"
    "and will be prosecuted.";

const ui::Font titleFont{"Times New Roman", 21, ui::colors::WindowText};
const ui::Font folderFont{"Times New Roman", 16, ui::colors::WindowText};

void Place(ui::Control& control, int left, int top, int width, int height, const std::string& caption) {
    control.SetBounds(left, top, width, height);
    control.SetCaption(caption);
}

// A memo that is part of the page's text rather than a box of its own.
void MakePlainText(ui::Memo& memo) {
    memo.SetReadOnly(true);
    memo.SetBorder(false);
    memo.SetColor(ui::colors::BtnFace);
}

void MakeFlat(ui::Button& button, ui::StockGlyph glyph) {
    button.SetFlat(true);
    button.SetGlyph(glyph);
}

}  // namespace

// Shortcuts1 is built from the parameter, not from system_: it is declared earlier in the class,
// so system_ is not yet bound at that point. activeFiles_ points at the vector inside the setup
// state, not at a copy, so entries added to it after construction are seen as well.
TZUV::TZUV(ui::Application& app, sys::System& system, shell::SetupState& state, TForm3& Form3,
           ui::Form& mainScreen, shell::SetupLog& log)
    : Form(app, "ZUV"),
      Shortcuts1(system),
      system_(system),
      state_(state),
      Form3_(Form3),
      mainScreen_(mainScreen),
      log_(log),
      activeFiles_(&state.FileEntries) {
    SetCaption("ZUV32 - Setup");
    SetBorderStyle(ui::BorderStyle::ToolWindow);
    SetPosition(ui::FormPosition::ScreenCenter);
    // The 263 units of height are shared out by hand: the pages take 0 to 225, and Panel1 takes 30
    // from 233 down to the lower edge. A change here has to be carried into Notebook1,
    // DesignButtonBar and the bounds on the pages.
    SetClientSize(433, 263);
    Notebook1.SetBounds(0, 0, 433, 225);
    DesignWelcomePage();
    DesignLicencePage();
    DesignDestinationPage();
    DesignFoldersPage();
    DesignInstallTypePage();
    DesignReadyPage();
    DesignProgressPage();
    DesignButtonBar();

    // Connected after the design, once the controls have their first texts: Notebook1PageChanged
    // reads Label1 and CreateFolder and rebuilds DK, SM and Memo4 from the state.
    Notebook1.OnPageChanged = [this] { Notebook1PageChanged(); };
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

void TZUV::DesignWelcomePage() {
    welcomeIcon.SetBounds(12, 12, 32, 32);
    welcomeIcon.SetAutoSize(true);
    welcomeIcon.LoadStockIcon(ui::StockIcon::Information);
    Memo1.SetBounds(56, 12, 370, 200);
    MakePlainText(Memo1);
    Memo1.SetWordWrap(false);
    Memo1.SetText(welcomeNotice);
}

// The width of Memo3 matters beyond its looks: EnterLicencePage counts the lines as wrapped at
// that width, and passes the page over when there are fewer than two. A text that just wraps into
// a second line at 417 could be skipped in a wider memo.
void TZUV::DesignLicencePage() {
    licencePrompt.SetBounds(8, 6, 417, 0);
    licencePrompt.SetWordWrap(true);
    licencePrompt.SetCaption("Click on Accept to continue with install process. pgdn/pgup to view License information.");
    Memo3.SetBounds(8, 34, 417, 140);
    Memo3.SetReadOnly(true);
    Memo3.SetScrollBars(ui::ScrollBars::Vertical);
    Memo3.SetText(builtInLicence);
    Place(accept, 8, 184, 80, 26, "Accept");
    MakeFlat(accept, ui::StockGlyph::Check);
    accept.OnClick = [this] { acceptClick(); };
    Place(decline, 94, 184, 80, 26, "Decline");
    MakeFlat(decline, ui::StockGlyph::Cross);
    decline.OnClick = [this] { declineClick(); };
    licenceNote.SetBounds(184, 180, 241, 0);
    licenceNote.SetWordWrap(true);
    licenceNote.SetCaption(
        "You must select Accept or Decline to Continue with installation. if you accept License then click Accept!");
}

void TZUV::DesignDestinationPage() {
    destinationIcon.SetBounds(12, 12, 32, 32);
    destinationIcon.SetAutoSize(true);
    destinationIcon.LoadStockIcon(ui::StockIcon::Question);
    Memo2.SetBounds(56, 12, 370, 132);
    MakePlainText(Memo2);
    Memo2.SetLines({"Setup will now install Software into the following directory", "",
                    "To install to this directory, click next.", "",
                    "To install to different directory, click browse and select ", "another", "directory.", "",
                    "you can choose not to install by clicking cancel."});
    Place(destinationBox, 56, 156, 272, 50, " Destination  Directory ");
    // "C:\" only fills the label until FormShow puts the real destination there. Label1 is a child
    // of destinationBox, so its position counts from the corner of the box, not of the page.
    Place(Label1, 10, 22, 0, 0, "C:\\");
    Place(browse, 340, 170, 80, 26, "Browse");
    MakeFlat(browse, ui::StockGlyph::Folder);
    browse.OnClick = [this] { browseClick(); };
}

// CreateFolder gets its text in FormShow. DK and SM start empty and are filled by
// Notebook1PageChanged on each entry to this page, so items added here would be cleared.
void TZUV::DesignFoldersPage() {
    foldersTitle.SetFont(titleFont);
    Place(foldersTitle, 8, 4, 0, 0, "Create Folder's and Shortcuts.");
    mainFolderCaption.SetFont(folderFont);
    Place(mainFolderCaption, 8, 38, 0, 0, "Main Folder:");
    CreateFolder.SetFont(folderFont);
    Place(CreateFolder, 96, 38, 0, 0, "");
    Place(CheckBox1, 8, 62, 200, 18, "Add Folder to Start Menu");
    Place(CheckBox2, 220, 62, 200, 18, "Add Folder to Desktop");
    Place(desktopCaption, 8, 88, 0, 0, "Add Shortcut to Desktop?");
    Place(startMenuCaption, 220, 88, 0, 0, "Add Shortcut to Startmenu?");
    DK.SetBounds(8, 104, 204, 114);
    SM.SetBounds(220, 104, 205, 114);
}

void TZUV::DesignInstallTypePage() {
    installTypeTitle.SetFont(titleFont);
    Place(installTypeTitle, 8, 4, 0, 0, "What type of install to Execute");
    Place(full, 24, 60, 380, 20, "Full Install ( All Files will be installed )");
    Place(min, 24, 90, 380, 20, "Only Files need to run from Network will be installed");
    // A starting value only: FormShow checks min instead when the state asks for the workstation
    // prompt.
    full.SetChecked(true);
}

// The reboot choice checked here is the design's default, and PresetFromScript chooses again from
// the script. Memo4 stays empty until the folders page is entered, even if only in passing,
// because the summary is written there.
void TZUV::DesignReadyPage() {
    readyTitle.SetFont(titleFont);
    Place(readyTitle, 8, 4, 0, 0, "Ready to Start Installing Software");
    Place(RadioButton1, 8, 36, 200, 18, "Launch Program after installed");
    Place(RadioButton2, 8, 56, 200, 18, "Return to Windows after installed");
    Place(reboot, 8, 76, 200, 18, "Re Boot Windows After installed");
    reboot.SetChecked(true);
    Place(Label2, 216, 38, 0, 0, "Program to Launch");
    Memo4.SetBounds(8, 100, 417, 118);
    Memo4.SetReadOnly(true);
    Memo4.SetScrollBars(ui::ScrollBars::Vertical);
}

// installClick turns to this page directly before it calls RunInstallation; Next never leads here.
void TZUV::DesignProgressPage() {
    progressIcon.SetBounds(12, 12, 32, 32);
    progressIcon.SetAutoSize(true);
    progressIcon.LoadStockIcon(ui::StockIcon::Application);
    Place(source, 56, 12, 0, 0, "Copy Source");
    Place(Dest, 56, 32, 0, 0, "Copy to");
    ProgressBar1.SetBounds(56, 56, 365, 16);
    ProgressBar1.SetRange(0, 100);
}

// The three buttons on the right are 80 wide and 6 apart: 173, 259 and 345, the last ending at
// 425, which leaves the same margin of 8 as Cancel has on the left. No default button is set here,
// since FollowPage moves that role between next, accept and install.
void TZUV::DesignButtonBar() {
    Panel1.SetBounds(0, 233, 433, 30);
    Panel1.SetBevelOuter(ui::BevelCut::None);
    topLine.SetBounds(0, 0, 433, 2);
    topLine.SetBevelOuter(ui::BevelCut::Lowered);
    Place(cancel, 8, 4, 80, 24, "&Cancel");
    MakeFlat(cancel, ui::StockGlyph::Cross);
    cancel.SetCancel(true);
    cancel.OnClick = [this] { cancelClick(); };
    Place(back, 173, 4, 80, 24, "&Back");
    MakeFlat(back, ui::StockGlyph::ArrowLeft);
    // The wizard starts on the welcome page, which has nothing before it. Later page changes keep
    // this up to date through Notebook1PageChanged.
    back.SetEnabled(false);
    back.OnClick = [this] { backClick(); };
    Place(next, 259, 4, 80, 24, "&Next");
    MakeFlat(next, ui::StockGlyph::ArrowRight);
    next.OnClick = [this] { nextClick(); };
    Place(install, 345, 4, 80, 24, "&Install");
    MakeFlat(install, ui::StockGlyph::Install);
    // Must start hidden: WayOn takes a visible install button as the sign of the ready page, so
    // Enter on the welcome page would otherwise start the installation.
    install.Hide();
    install.OnClick = [this] { installClick(); };
}

// Needs the script's values in state_. The search for "SETUP." is not tied to the start of the
// name, so "mysetup.exe" is treated like "setup.exe", while "setup32.exe" still counts as a
// program to launch.
void TZUV::PresetFromScript() {
    reboot.SetVisible(state_.ShowReboot);
    // Only a setup program is looked for here; the engine launches one
    // named "setup." or "install." whatever the final choice.
    if (state_.LaunchProgram.empty() || sys::UpperAscii(state_.LaunchProgram).find("SETUP.") != std::string::npos) {
        RadioButton2.SetChecked(true);
        // FormShow takes the disabled button as its sign to leave the program's name off the ready
        // page.
        RadioButton1.SetEnabled(false);
        // Comes after RadioButton2, so that a script which offers the restart has it preselected,
        // and one which does not loses the check given by the design.
        reboot.SetChecked(state_.ShowReboot);
    } else {
        RadioButton1.SetChecked(true);
    }
    // Steps past the welcome page through the same path as a click on Next, so the licence page is
    // entered by its usual rules.
    if (!state_.ShowWarningScreen) {
        nextClick();
    }
}

// Sets the page back to the first one, so it has to run before PresetFromScript: an advance made
// earlier would be undone.
void TZUV::FormCreate() {
    Notebook1.SetPageIndex(WelcomePage);
    FollowPage();
}

// Writes the state's values into the controls each time it runs, so a destination or install type
// set in the controls beforehand is lost.
void TZUV::FormShow() {
    CreateFolder.SetCaption(state_.FolderName);
    Label2.SetCaption(RadioButton1.Enabled() ? state_.LaunchProgram : "");
    LoadLicence();
    (state_.WorkStationPrompt ? min : full).SetChecked(true);
    // The parts are joined without a separator, so SystemDrive has to end in a backslash: "C:\"
    // with AddToProgramFiles and "Sample" gives "C:\Program Files\Sample", and without it
    // "C:\Sample".
    Label1.SetCaption(state_.SystemDrive + (state_.AddToProgramFiles ? "Program Files\\" : "") + state_.InstallDirName);
    // The wizard may already stand on the licence page here, so focus and default button are set
    // for the current page.
    FollowPage();
    Repaint();
    mainScreen_.Repaint();
    App().ProcessMessages();
}

// The set brings the licence into the work directory. A licence that lies
// beside the program on the distribution medium instead never gets there,
// so it is read from the source directory: no setup installs without
// showing the licence it ships.
void TZUV::LoadLicence() {
    // The first file found wins, so the copy in the work directory goes before the one on the
    // medium. SourceDir must bring its own trailing backslash, whereas WorkDir gets one here.
    for (const std::string& path : {state_.WorkDir + "\\license.txt", state_.SourceDir + "license.txt"}) {
        if (shell::FileExists(system_, path)) {
            Memo3.LoadFromFile(path);
            return;
        }
    }
    // Without a licence file the built-in notice has to go too; the empty memo then makes
    // EnterLicencePage pass the page over.
    Memo3.Clear();
}

// A setup closed before its installation has completed (Decline, the close
// box, Cancel, or the close box after a failure ended the installation)
// never restarts Windows: the restart was chosen to finish an installation.
// The wizard is destroyed only once the close has been processed: the main
// screen reads reboot right after the modal run has returned.
void TZUV::FormClose(ui::CloseAction& action) {
    // NotRun and Failed both drop the restart; only a run that reached its end keeps the user's
    // choice.
    if (result_ != InstallResult::Completed) {
        reboot.SetChecked(false);
    }
    action = ui::CloseAction::Free;
    App().ProcessMessages();
}

}  // namespace zuv::wizard

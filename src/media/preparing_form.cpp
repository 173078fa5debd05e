#include "media/preparing_form.h"

#include "shell/file_utils.h"
#include "sys/ascii.h"
#include "sys/exception.h"
#include "ui/application.h"

namespace zuv::media {

namespace {

// The message of the exception being handled.
std::string CurrentErrorText() {
    try {
        throw;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an error without a message";
    }
}

}  // namespace

std::string FlatTarget(const std::string& workDir, const std::string& storedPath) {
    // "/" separates directories on Windows too: a stored name may not climb
    // out of the work directory through it.
    const std::size_t cut = storedPath.find_last_of("\\/:");
    const std::string name = cut == std::string::npos ? storedPath : storedPath.substr(cut + 1);
    if (name.empty() || name == "." || name == "..") return {};
    return workDir + "\\" + name;
}

TUnzip::TUnzip(ui::Application& app, sys::System& system, const shell::SetupState& state, PreparingHooks hooks,
               shell::SetupLog& log)
    : Form(app, "Unzip"),
      SegExpander1(system, app, [this] { Repaint(); }),
      system_(system),
      state_(state),
      hooks_(std::move(hooks)),
      log_(log) {
    SetCaption("Preparing ZUV Setup");
    SetBorderStyle(ui::BorderStyle::ToolWindow);
    SetBorderIcons(false);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize(383, 113);
    SetFont({"MS Sans Serif", 11, ui::colors::WindowText});
    OnClick = [this] { FormClick(); };
    OnShow = [this] { FormShow(); };

    Label2.SetBounds(6, 4, 0, 0);
    Image6.SetBounds(342, 4, 32, 32);
    Image6.SetAutoSize(true);
    Image6.LoadStockIcon(ui::StockIcon::Program);
    Label1.SetBounds(6, 28, 0, 0);
    Label1.SetCaption("Current File Progress....");
    ProgressBar1.SetBounds(6, 42, 369, 15);
    Label3.SetBounds(6, 72, 0, 0);
    Label3.SetCaption("Decompression Progress....");
    ProgressBar2.SetBounds(6, 86, 367, 15);

    SegExpander1.OnCheckFile = [this](std::string& filepath, archive::TCProcessMode mode) {
        SegExpander1CheckFile(filepath, mode);
    };
    SegExpander1.OnShowProgress = [this](std::int32_t& PercentageDone) { SegExpander1ShowProgress(PercentageDone); };
    SegExpander1.OnSegBefore = [this](TSegMode SegMode, const std::string& SegName, std::uint16_t SegNumber) {
        SegExpander1SegBefore(SegMode, SegName, SegNumber);
    };
    SegExpander1.MakeDirectories = false;
    SegExpander1.ExceptionOnFileError = false;
    SegExpander1.Key = 0;
    SegExpander1.CheckSpaceBeforeExpand = false;
    SegExpander1.SetSegBaseName("segdata");
    SegExpander1.SetSegDir("a:\\");
    SegExpander1.SegPopUp = false;
    SegExpander1.SetSegSize(1440000);
    SegExpander1.SetSegTmpDir("\\windows\\temp");
    SegExpander1.SegBuildMode = bmRecursive;
    SegExpander1.SegCompType = archive::coLZH5;
    SegExpander1.SegMultiArc = true;

    Timer1.SetEnabled(false);
    Timer1.OnTimer = [this] { Timer1Timer(); };
}

void TUnzip::FormShow() {
    Aborted = false;
    App().ProcessMessages();
    PictureShown = false;
    Timer1.SetEnabled(true);
}

void TUnzip::Timer1Timer() {
    Timer1.SetEnabled(false);
    Aborted = false;
    ExpandInstallFiles();
}

void TUnzip::ExpandInstallFiles() {
    SegExpander1.SetSegBaseName("disk");
    SegExpander1.SetSegDir(state_.SourceDir);
    // The set's temporary archive and listings go into the run's private
    // work directory as well: under a fixed name in the Windows Temp
    // directory, anybody could have put a link there for the setup to
    // write through.
    SegExpander1.SetSegTmpDir(state_.WorkDir);
    log_.Write("Expanding the set in " + state_.SourceDir + " into " + state_.WorkDir);
    try {
        if (state_.WorkDir.empty()) throw sys::EInOutError("There is no work directory to expand the set into");
        SegExpander1.ExpandAll();
        LogExpandedFiles();
    } catch (const ui::ScriptFailure&) {
        throw;
    } catch (...) {
        log_.Write("Could not expand the set: " + CurrentErrorText());
        // Whatever went wrong (a damaged set, a disk the user gave up on, a
        // failed copy, an abort), the user learns one thing: the files are
        // not there, and the setup cannot go on.
        App().ShowMessage("Error Expanding Files!!", ui::MessageKind::Notice);
        if (hooks_.ClearRestartChoice) hooks_.ClearRestartChoice();
        Aborted = true;
    }
    Close();
}

void TUnzip::LogExpandedFiles() {
    for (std::size_t i = 0; i < SegExpander1.SegArcList.Count(); ++i) {
        for (const std::string& path : SegExpander1.SegArcList.Items(i).FileNames) log_.Write("Expanded " + path);
    }
}

void TUnzip::SegExpander1SegBefore(TSegMode, const std::string&, std::uint16_t SegNumber) {
    App().ProcessMessages();
    SegFilePath = state_.SourceDir + SegExpander1.SegBaseName() + "." + sys::ZeroPadded(SegNumber, 3);
    // Two reminders at most; a segment still missing then meets the segment
    // reader's own box, whose OK looks again and whose Cancel gives up.
    for (int prompts = 0; !shell::FileExists(system_, SegFilePath) && prompts < 2; ++prompts) {
        App().ShowMessage("Please Insert Disk #" + std::to_string(SegNumber) + " into Floppy Drive.",
                          ui::MessageKind::Notice);
    }
    if (SegNumber == 1) {
        // The program and its script reach the work directory while the
        // first disk is still in the drive.
        Label2.SetCaption("Copying Install Files...");
        ProgressBar2.SetRange(0, 2);
        ProgressBar2.SetPosition(0);
        App().ProcessMessages();
        CopyInstallFile("install.exe");
        CopyInstallFile("install.cfg");
        ProgressBar2.SetRange(0, static_cast<int>(state_.FileEntries.size()) + 1);
        ProgressBar2.SetPosition(0);
    }
    App().ProcessMessages();
}

void TUnzip::CopyInstallFile(const char* name) {
    shell::CopyFileTo(system_, state_.SourceDir + name, state_.WorkDir);
    log_.Write("Copied " + state_.SourceDir + name + " to " + state_.WorkDir);
    ProgressBar2.StepBy(1);
    App().ProcessMessages();
}

void TUnzip::SegExpander1CheckFile(std::string& filepath, archive::TCProcessMode) {
    filepath = FlatTarget(state_.WorkDir, filepath);
    if (filepath.empty()) return;
    Label2.SetCaption(filepath.substr(state_.WorkDir.size() + 1));
    ProgressBar2.StepBy(1);
    App().ProcessMessages();
    // Tested before this member is written: the picture shows at the first
    // member after the picture file itself.
    if (!state_.BitmapFile.empty() && !PictureShown &&
        shell::FileExists(system_, state_.WorkDir + "\\" + state_.BitmapFile)) {
        PictureShown = true;
        if (hooks_.ShowPicturePanel) hooks_.ShowPicturePanel();
    }
}

void TUnzip::SegExpander1ShowProgress(std::int32_t& PercentageDone) {
    ProgressBar1.SetPosition(0);
    App().ProcessMessages();
    ProgressBar1.SetPosition(PercentageDone);
    App().ProcessMessages();
    if (Aborted) PercentageDone = -1;
}

void TUnzip::FormClick() {
    if (App().ShowMessage("Abort Setup Process ?", ui::MessageKind::Warning) != ui::ModalResult::Abort) return;
    Aborted = true;
    UserAborted = true;
    log_.Write("The user aborted the setup while its files were expanded");
    // An aborted setup never restarts Windows.
    if (hooks_.ClearRestartChoice) hooks_.ClearRestartChoice();
    if (hooks_.EmptyWorkDir) hooks_.EmptyWorkDir();
    App().Terminate();
}

}  // namespace zuv::media

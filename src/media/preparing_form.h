// TUnzip, the preparing window: before the wizard opens it expands the
// installation files from the segmented archive set in the source directory
// into the work directory. It asks for further floppy disks as the set
// needs them, copies "install.exe" and "install.cfg" into the work
// directory before the first segment is read, writes every member flat into
// the work directory under its bare name, shows two progress bars and the
// current file's name, has the main screen show the configured picture once
// that file is there, and lets the user abort with a click on the window.
// When it closes, Aborted tells the main screen whether to go on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "archive/archiver.h"
#include "media/seg_expander.h"
#include "shell/setup_log.h"
#include "shell/setup_state.h"
#include "sys/system.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/picture_view.h"
#include "ui/progress_bar.h"
#include "ui/timer.h"

namespace zuv::media {

// What the preparing window asks of the windows around it; the main screen
// and the wizard lie above this layer, so the program wires these in.
struct PreparingHooks {
    std::function<void()> EmptyWorkDir;        // the main screen empties the work directory
    std::function<void()> ShowPicturePanel;    // the main screen shows the picture of BitmapFile
    std::function<void()> ClearRestartChoice;  // the wizard's restart option is unchecked
};

class TUnzip : public ui::Form {
public:
    TUnzip(ui::Application& app, sys::System& system, const shell::SetupState& state, PreparingHooks hooks,
           shell::SetupLog& log);

    ui::Label Label2{*this, "Label2"};
    ui::PictureView Image6{*this, "Image6"};
    ui::Label Label1{*this, "Label1"};
    ui::ProgressBar ProgressBar1{*this, "ProgressBar1"};
    ui::Label Label3{*this, "Label3"};
    ui::ProgressBar ProgressBar2{*this, "ProgressBar2"};
    TSegExpander SegExpander1;
    ui::Timer Timer1{*this, "Timer1"};

    // The user aborted, or the expansion failed; read by the main screen
    // once the window has closed.
    bool Aborted = false;
    // The user aborted (an unattended run tells this from a failure).
    bool UserAborted = false;

private:
    void FormShow();
    void Timer1Timer();
    void FormClick();
    void ExpandInstallFiles();
    // Every file the set delivered, into the run's log.
    void LogExpandedFiles();
    void SegExpander1SegBefore(TSegMode SegMode, const std::string& SegName, std::uint16_t SegNumber);
    void SegExpander1CheckFile(std::string& filepath, archive::TCProcessMode mode);
    void SegExpander1ShowProgress(std::int32_t& PercentageDone);
    // Copies one of the setup's own files from the source directory into
    // the work directory.
    void CopyInstallFile(const char* name);

    sys::System& system_;
    const shell::SetupState& state_;
    PreparingHooks hooks_;
    shell::SetupLog& log_;
    std::string SegFilePath;  // where the segment about to be opened is expected
    bool PictureShown = false;
};

// The path a member is written to: its bare file name directly in the work
// directory, whatever directory the archive's template or its stored name
// gives. Empty (the member is skipped) when the stored name leaves no plain
// file name, such as "..", or a name ending in a separator.
std::string FlatTarget(const std::string& workDir, const std::string& storedPath);

}  // namespace zuv::media

// TMainSetup, the main screen: a borderless window over the whole screen
// with the gradient backdrop, the two header lines naming the product, the
// corner picture, the footer and, once the set has delivered it, the
// picture panel. It owns the setup state and drives the run: it fixes the
// directories, makes the run's own work directory, loads the installation
// script, shows the preparing window and then the wizard, and when it
// closes it empties and removes the work directory and restarts Windows if
// the user chose to.
#pragma once

#include <string>

#include "shell/script_look.h"
#include "shell/setup_log.h"
#include "shell/setup_state.h"
#include "shell/win_reboot.h"
#include "sys/system.h"
#include "ui/form.h"
#include "ui/gradient_fill.h"
#include "ui/label.h"
#include "ui/panel.h"
#include "ui/picture_view.h"
#include "ui/timer.h"

namespace zuv::media {
class TUnzip;
}
namespace zuv::wizard {
class TZUV;
}
namespace zuv::app {

// How a run ended, as the main screen saw it close.
enum class SetupEnd {
    CouldNotStart,    // the command-line directory could not be entered
    Cancelled,        // by the user, before anything was installed
    ExpansionFailed,  // the set could not be expanded
    InstallFailed,    // the installation ended with an error
    Incomplete,       // the installation ran to its end, but some items were not installed
    Installed,
};

class TMainSetup : public ui::Form {
public:
    // commandLineDir: the directory named on the command line, or empty.
    TMainSetup(ui::Application& app, sys::System& system, std::string commandLineDir, shell::SetupLog& log);

    // The two windows the run shows, created after the main screen.
    void Attach(wizard::TZUV& wizard, media::TUnzip& preparing);

    ui::GradientFill MainScreen{*this, "MainScreen"};
    ui::ShadowLabel Setup_Header{*this, "Setup_Header"};
    ui::ShadowLabel Setup_Header2{*this, "Setup_Header2"};
    ui::PictureView Image1{*this, "Image1"};
    ui::Label Setup_Copyright{*this, "Setup_Copyright"};
    ui::Panel bitmapscreen{*this, "bitmapscreen"};
    ui::AnimatedPictureView Image3{bitmapscreen, "Image3"};
    ui::PictureView Image4{bitmapscreen, "Image4"};
    ui::Timer Timer1{*this, "Timer1"};
    shell::TWinReboot WinReboot1;

    shell::SetupState& State() { return state_; }

    // Windows is not restarted at the close, whatever the user chose.
    bool NoRestart = false;
    SetupEnd End() const { return end_; }
    // A restart was chosen or needed, and NoRestart or the user kept it back.
    bool RestartKeptBack() const { return restartKeptBack_; }
    // The installation left files in use to be replaced when Windows
    // restarts.
    bool RestartNeeded() const { return restartNeeded_; }

    // Deletes every file directly in the work directory, read-only ones
    // too, then removes it and forgets its name; what cannot be deleted
    // (an open file) stays, and so does the directory.
    void EmptyWorkDir();
    // Shows the picture of BitmapFile, which the preparing stage has just
    // found in the work directory.
    void ShowPicturePanel();

private:
    void FormShow();
    void FormResize();
    void Timer1Timer();
    void FormClose(ui::CloseAction& action);
    void Image1DblClick();
    void LoadScript();
    // The look as the screen shows it now: the defaults of the script's keys.
    shell::ScriptLook CurrentLook() const;
    void ApplyLook(const shell::ScriptLook& look);
    void ApplyFooterSwitch();
    bool RestartChosen() const;
    // Restarts Windows if the user chose to, or if files in use wait for it
    // and the user agrees.
    void RestartIfWanted();

    sys::System& system_;
    std::string commandLineDir_;
    shell::SetupLog& log_;
    shell::SetupState state_;
    SetupEnd end_ = SetupEnd::Cancelled;
    bool restartKeptBack_ = false;
    bool restartNeeded_ = false;
    wizard::TZUV* ZUV = nullptr;
    media::TUnzip* Unzip = nullptr;
};

// Asked at the close when files in use wait for the next start of Windows.
inline constexpr const char* RestartNeededQuestion =
    "Some files could not be replaced because they are in use. Windows puts the new ones in place when it "
    "restarts, and the product may not work until then.\r\n\r\nRestart Windows now?";

// The footer's texts: the notice it shows, and the credit line that takes
// its place when a header names the product it was first made for.
inline constexpr const char* CopyrightNotice = "Copyright (c) 2026 ZUV Setup. All rights reserved.";
inline constexpr const char* FooterCreditLine = "ZUV Setup - the classic setup runtime, by the ZUV Setup team";

}  // namespace zuv::app

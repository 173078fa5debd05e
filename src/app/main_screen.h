// TMainSetup, the main screen: a borderless window over the whole screen
// with the gradient backdrop, the two header lines naming the product, the
// corner picture, the footer and, once the set has delivered it, the
// picture panel. It owns the setup state and drives the run: it fixes the
// directories, empties the work directory, loads the installation script,
// shows the preparing window and then the wizard, and when it closes it
// empties the work directory again and restarts Windows if the user chose
// to.
#pragma once

#include <string>
#include <vector>

#include "shell/script_look.h"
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

class TMainSetup : public ui::Form {
public:
    // arguments: the command line after the program's name.
    TMainSetup(ui::Application& app, sys::System& system, std::vector<std::string> arguments);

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

    // Deletes every file directly in the work directory, then removes it;
    // what cannot be deleted stays.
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

    sys::System& system_;
    std::vector<std::string> arguments_;
    shell::SetupState state_;
    wizard::TZUV* ZUV = nullptr;
    media::TUnzip* Unzip = nullptr;
};

// The footer's texts: the notice it shows, and the credit line that takes
// its place when a header names the product it was first made for.
inline constexpr const char* CopyrightNotice = "Copyright (c) 2026 ZUV Setup. All rights reserved.";
inline constexpr const char* FooterCreditLine = "ZUV Setup - the classic setup runtime, by the ZUV Setup team";

}  // namespace zuv::app

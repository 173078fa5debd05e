/*
 * Builds a centred tool window whose default button sits 8 units from the right and bottom edges
 * and ends it with Ok.
 */
#include "app/wizard_stand_in.h"

namespace zuv::app {

WizardStandIn::WizardStandIn(ui::Application& app) : Form(app, "ZUV") {
    SetCaption("ZUV32 - Setup");
    SetBorderStyle(ui::BorderStyle::ToolWindow);
    SetPosition(ui::FormPosition::ScreenCenter);
    SetClientSize(433, 263);
    finish.SetBounds(340, 230, 85, 25);
    finish.SetCaption("&Finish");
    finish.SetDefault(true);
    finish.SetModalResult(ui::ModalResult::Ok);
}

}  // namespace zuv::app

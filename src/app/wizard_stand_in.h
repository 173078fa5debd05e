// A stand-in for the wizard until the wizard itself is built: the smallest
// window that lets a run end after the preparing stage, with one button
// that closes it.
#pragma once

#include "ui/button.h"
#include "ui/form.h"

namespace zuv::app {

class WizardStandIn : public ui::Form {
public:
    explicit WizardStandIn(ui::Application& app);

    ui::Button finish{*this, "finish"};
};

}  // namespace zuv::app

// A check box, and the radio button: radio buttons on the same parent form
// one group, in which checking one unchecks the others.
#pragma once

#include <string>

#include "ui/control.h"

namespace zuv::ui {

class CheckBox : public Control {
public:
    CheckBox(Container& parent, std::string name);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    // The user's click: toggles the check, then OnClick.
    void Click() override;

private:
    bool checked_ = false;
};

class RadioButton : public Control {
public:
    RadioButton(Container& parent, std::string name);

    bool Checked() const { return checked_; }
    // Checking unchecks the other radio buttons of the same parent.
    void SetChecked(bool checked);
    // The user's click: checks this button, then OnClick.
    void Click() override;

private:
    bool checked_ = false;
};

}  // namespace zuv::ui

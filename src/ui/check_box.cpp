/*
 * Checks change through ChangeSetting, whose result tells a radio button whether its siblings need
 * unchecking; OnClick runs from Click alone, not from SetChecked.
 */
#include "ui/check_box.h"

namespace zuv::ui {

CheckBox::CheckBox(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::CheckBox) {}

void CheckBox::SetChecked(bool checked) { ChangeSetting(checked_, checked, Aspect::Checked); }

void CheckBox::Click() {
    SetChecked(!checked_);
    Control::Click();
}

RadioButton::RadioButton(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::RadioButton) {}

void RadioButton::SetChecked(bool checked) {
    // Unchecking a sibling fails this test, so the recursion stops one level down.
    if (ChangeSetting(checked_, checked, Aspect::Checked) && checked) {
        for (Control* sibling : Parent()->Controls()) {
            // The kind test is what makes the cast below valid.
            if (sibling->Kind() == ControlKind::RadioButton && sibling != this) {
                static_cast<RadioButton*>(sibling)->SetChecked(false);
            }
        }
    }
}

void RadioButton::Click() {
    SetChecked(true);
    Control::Click();
}

}  // namespace zuv::ui

/*
 * Hands a pressed button's modal result to its form before OnClick runs, so the handler can still
 * replace it.
 */
#include "ui/button.h"

#include "ui/form.h"

namespace zuv::ui {

Button::Button(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::Button) {}

void Button::Click() {
    if (modalResult_ != ModalResult::None) {
        OwnerForm().SetModalResult(modalResult_);
    }
    Control::Click();
}

}  // namespace zuv::ui

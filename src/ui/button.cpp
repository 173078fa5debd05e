#include "ui/button.h"

#include "ui/form.h"

namespace zuv::ui {

Button::Button(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::Button) {}

void Button::SetDefault(bool isDefault) {
    if (isDefault == default_) {
        return;
    }
    default_ = isDefault;
    Changed(Aspect::Style);
}

void Button::SetFlat(bool flat) {
    if (flat == flat_) {
        return;
    }
    flat_ = flat;
    Changed(Aspect::Style);
}

void Button::SetGlyph(StockGlyph glyph) {
    if (glyph == glyph_) {
        return;
    }
    glyph_ = glyph;
    Changed(Aspect::Style);
}

void Button::Click() {
    if (modalResult_ != ModalResult::None) {
        OwnerForm().SetModalResult(modalResult_);
    }
    Control::Click();
}

}  // namespace zuv::ui

// A push button: caption (an "&" marks the Alt key letter), default and
// cancel roles for Enter and Esc, a modal result it hands to its form, and
// a flat look with a small stock picture.
#pragma once

#include <string>

#include "ui/control.h"

namespace zuv::ui {

class Button : public Control {
public:
    Button(Container& parent, std::string name);

    // Enter presses the default button, Esc the cancel button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault) { ChangeSetting(default_, isDefault); }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }
    // Set on the form when the button is pressed (None sets nothing).
    ModalResult GetModalResult() const { return modalResult_; }
    void SetModalResult(ModalResult result) { modalResult_ = result; }
    bool Flat() const { return flat_; }
    void SetFlat(bool flat) { ChangeSetting(flat_, flat); }
    StockGlyph Glyph() const { return glyph_; }
    void SetGlyph(StockGlyph glyph) { ChangeSetting(glyph_, glyph); }

    // Presses the button: its modal result goes to the form, then OnClick.
    void Click() override;

private:
    bool default_ = false;
    bool cancel_ = false;
    ModalResult modalResult_ = ModalResult::None;
    bool flat_ = false;
    StockGlyph glyph_ = StockGlyph::None;
};

}  // namespace zuv::ui

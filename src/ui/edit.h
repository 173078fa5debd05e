// A one-line edit box. Its text is the control's caption; OnChange runs on
// every change, typed or set.
#pragma once

#include <functional>
#include <string>

#include "ui/control.h"

namespace zuv::ui {

class Edit : public Control {
public:
    Edit(Container& parent, std::string name);

    const std::string& Text() const { return Caption(); }
    void SetText(std::string text) { SetCaption(std::move(text)); }
    void SetCaption(std::string caption) override;

    std::function<void()> OnChange;

protected:
    bool UsesParentColor() const override { return false; }
    Color DefaultColor() const override { return colors::Window; }
};

}  // namespace zuv::ui

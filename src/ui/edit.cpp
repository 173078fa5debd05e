/*
 * Stores a changed text through Control before running OnChange, so the handler reads the new
 * text; an equal text runs nothing.
 */
#include "ui/edit.h"

namespace zuv::ui {

Edit::Edit(Container& parent, std::string name) : Control(parent, std::move(name), ControlKind::Edit) {}

void Edit::SetCaption(std::string caption) {
    if (caption == Caption()) {
        return;
    }
    Control::SetCaption(std::move(caption));
    if (OnChange) {
        OnChange();
    }
}

}  // namespace zuv::ui

/*
 * Sets up framed containers, keeps a panel's bevel at least 1 pixel wide, and works out the area a
 * group box leaves to its controls.
 */
#include "ui/panel.h"

#include <algorithm>

#include "ui/application.h"

namespace zuv::ui {

Panel::Panel(Container& parent, std::string name) : Container(parent, std::move(name), ControlKind::Panel) {
    Changed(Aspect::Style);
}

void Panel::SetBevelWidth(int width) { ChangeSetting(bevelWidth_, std::max(1, width)); }

GroupBox::GroupBox(Container& parent, std::string name)
    : Container(parent, std::move(name), ControlKind::GroupBox) {}

Rect GroupBox::ClientRect() const {
    // Measuring a fixed "0" gives the font's line height even when the caption is empty.
    const int captionHeight = App().GetBackend().MeasureText(GetFont(), "0", 0).height;
    constexpr int frame = 2;
    // With a caption height of 20, a 100 by 80 box gives left 2, top 20, width 96 and height 58.
    return {frame, captionHeight, std::max(0, Width() - 2 * frame),
            std::max(0, Height() - captionHeight - frame)};
}

}  // namespace zuv::ui

/*
 * Holds a position within a range and signals Aspect::Value after each accepted change.
 */
#include "ui/progress_bar.h"

#include <algorithm>

namespace zuv::ui {

ProgressBar::ProgressBar(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::ProgressBar) {
    Changed(Aspect::Value);
}

void ProgressBar::SetRange(int min, int max) {
    min_ = min;
    // A maximum below the minimum is raised to it: SetRange(5, 2) gives 5 to 5.
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
    Changed(Aspect::Value);
}

void ProgressBar::SetPosition(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) {
        return;
    }
    position_ = position;
    Changed(Aspect::Value);
}

}  // namespace zuv::ui

// A progress bar: a position between a minimum and a maximum.
#pragma once

#include <string>

#include "ui/control.h"

namespace zuv::ui {

class ProgressBar : public Control {
public:
    ProgressBar(Container& parent, std::string name);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    void SetMin(int min) { SetRange(min, max_); }
    void SetMax(int max) { SetRange(min_, max); }
    void SetRange(int min, int max);
    // Kept within the range.
    void SetPosition(int position);
    void StepBy(int delta) { SetPosition(position_ + delta); }

private:
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
};

}  // namespace zuv::ui

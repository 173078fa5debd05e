// The gradient fill control: FromColor at the top, ToColor at the bottom,
// in Steps bands (see gradient_bands.h). Colours may be system colours.
#pragma once

#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/gradient_bands.h"

namespace zuv::ui {

class GradientFill : public Control {
public:
    GradientFill(Container& parent, std::string name);

    Color FromColor() const { return fromColor_; }
    void SetFromColor(Color color) { ChangeSetting(fromColor_, color); }
    Color ToColor() const { return toColor_; }
    void SetToColor(Color color) { ChangeSetting(toColor_, color); }
    int Steps() const { return steps_; }
    void SetSteps(int steps) { ChangeSetting(steps_, steps); }

    // The bands for the control's present height, system colours resolved.
    std::vector<GradientBand> Bands() const;

private:
    Color fromColor_ = colors::Blue;
    Color toColor_ = colors::Black;
    int steps_ = 255;
};

}  // namespace zuv::ui

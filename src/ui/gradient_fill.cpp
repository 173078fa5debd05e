#include "ui/gradient_fill.h"

#include "ui/application.h"

namespace zuv::ui {

GradientFill::GradientFill(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::GradientFill) {}

void GradientFill::SetFromColor(Color color) {
    fromColor_ = color;
    Changed(Aspect::Style);
}

void GradientFill::SetToColor(Color color) {
    toColor_ = color;
    Changed(Aspect::Style);
}

void GradientFill::SetSteps(int steps) {
    steps_ = steps;
    Changed(Aspect::Style);
}

std::vector<GradientBand> GradientFill::Bands() const {
    Backend& backend = App().GetBackend();
    return GradientBands(Height(), backend.ResolveColor(fromColor_), backend.ResolveColor(toColor_), steps_);
}

}  // namespace zuv::ui

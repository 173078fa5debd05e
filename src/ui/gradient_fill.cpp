/*
 * Resolves both colours through the backend on each call, since GradientBands takes plain RGB
 * values, and uses the control's height at that moment.
 */
#include "ui/gradient_fill.h"

#include "ui/application.h"

namespace zuv::ui {

GradientFill::GradientFill(Container& parent, std::string name)
    : Control(parent, std::move(name), ControlKind::GradientFill) {}

std::vector<GradientBand> GradientFill::Bands() const {
    Backend& backend = App().GetBackend();
    return GradientBands(Height(), backend.ResolveColor(fromColor_), backend.ResolveColor(toColor_), steps_);
}

}  // namespace zuv::ui

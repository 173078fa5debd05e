// Design pixels and the screen's own pixels. Forms are laid out, and fonts
// sized, in design pixels, 96 to the inch; a screen set to more dots per
// inch shows each design pixel as dpi / 96 of its own. The Win32 backend
// converts everything it puts on the screen, and everything the screen
// reports back, with the one DpiScale it takes from the screen at start, so
// that the widgets and the forms never see a screen pixel. At 96 dots per
// inch every conversion is the identity.
#pragma once

#include <cstdint>

#include "ui/types.h"

namespace zuv::ui::win32 {

class DpiScale {
public:
    static constexpr int designDpi = 96;

    // A dpi below 1 (no screen to ask) is taken as the design's.
    constexpr explicit DpiScale(int dpi) : dpi_(dpi > 0 ? dpi : designDpi) {}

    constexpr int Dpi() const { return dpi_; }

    // A position or a length, to the nearest pixel (halves up). From 96 dpi
    // up, ToDesign(ToDevice(x)) == x.
    constexpr int ToDevice(int design) const { return Nearest(std::int64_t{design} * dpi_, designDpi); }
    constexpr int ToDesign(int device) const { return Nearest(std::int64_t{device} * designDpi, dpi_); }

    // Rectangles by their edges, so that touching ones still touch and
    // separate ones never overlap; a design rectangle survives the round
    // trip.
    constexpr Rect ToDevice(const Rect& design) const {
        const int left = ToDevice(design.left);
        const int top = ToDevice(design.top);
        return {left, top, ToDevice(design.left + design.width) - left, ToDevice(design.top + design.height) - top};
    }
    constexpr Rect ToDesign(const Rect& device) const {
        const int left = ToDesign(device.left);
        const int top = ToDesign(device.top);
        return {left, top, ToDesign(device.left + device.width) - left, ToDesign(device.top + device.height) - top};
    }
    constexpr Size ToDevice(Size design) const { return {ToDevice(design.width), ToDevice(design.height)}; }
    constexpr Size ToDesign(Size device) const { return {ToDesign(device.width), ToDesign(device.height)}; }

    // The narrowest a design length becomes on the screen, wherever its
    // rectangle lies (edges round independently): text that must fit a
    // window's width is wrapped at this.
    constexpr int NarrowestDevice(int design) const {
        return static_cast<int>(FloorDiv(std::int64_t{design} * dpi_, designDpi));
    }
    // Room in design pixels for something measured on the screen (a text's
    // extent), rounded up, so that it still holds it once scaled back.
    constexpr Size RoomInDesign(Size device) const { return {RoomInDesign(device.width), RoomInDesign(device.height)}; }
    constexpr int RoomInDesign(int device) const {
        return static_cast<int>(-FloorDiv(-std::int64_t{device} * designDpi, dpi_));
    }

private:
    // Rounds towards minus infinity; denominator > 0.
    static constexpr std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator) {
        return numerator >= 0 ? numerator / denominator : -((-numerator + denominator - 1) / denominator);
    }
    static constexpr int Nearest(std::int64_t numerator, std::int64_t denominator) {
        return static_cast<int>(FloorDiv(2 * numerator + denominator, 2 * denominator));
    }

    int dpi_;
};

}  // namespace zuv::ui::win32

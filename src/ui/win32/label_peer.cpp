/*
 * Paints a caption, with an optional shadow, straight into the window's device context. Paint lays
 * down the background, fixes the font and text format, then draws the shadow and the text through
 * one shared lambda. Apply only asks for a repaint, so the label's current properties are read
 * afresh on each Paint.
 */
#include "ui/win32/label_peer.h"

#include "ui/label.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

UINT AlignmentFlag(Alignment alignment) {
    switch (alignment) {
        case Alignment::Left:
            return DT_LEFT;
        case Alignment::Center:
            return DT_CENTER;
        case Alignment::Right:
            return DT_RIGHT;
    }
    // Reached only by a value outside the enumeration.
    return DT_LEFT;
}

// Where the text and its shadow go, each offset from the top left corner.
void ShadowOffsets(ShadowPosition position, int size, POINT& text, POINT& shadow) {
    // The text moves away from the side the shadow is on, so neither offset is negative. With size
    // 2, RightBottom gives text 0,0 and shadow 2,2, while RightTop gives text 0,2 and shadow 2,0.
    const bool right = position == ShadowPosition::RightTop || position == ShadowPosition::RightBottom;
    const bool bottom = position == ShadowPosition::LeftBottom || position == ShadowPosition::RightBottom;
    text = {right ? 0 : size, bottom ? 0 : size};
    shadow = {right ? size : 0, bottom ? size : 0};
}

}  // namespace

LabelPeer::LabelPeer(Win32Backend& backend, Control& label) : PaintedPeer(backend, label) {
    Create(labelClass, 0, 0);
}

void LabelPeer::Apply(Aspect aspect) {
    if (aspect == Aspect::Style || aspect == Aspect::Enabled) {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

void LabelPeer::Paint(HDC dc) {
    const auto& label = static_cast<const Label&>(control_);
    if (label.Transparent()) {
        PaintTransparentBackground(dc);
    } else {
        FillBackground(dc);
    }
    SelectObject(dc, backend_.FontHandle(label.GetFont()));
    // Keeps DrawText from filling a box behind the letters, which would cover the background and
    // the shadow.
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    const UINT format = DT_NOPREFIX | DT_EXPANDTABS | AlignmentFlag(label.GetAlignment()) |
                        (label.WordWrap() ? DT_WORDBREAK : 0);
    RECT area;
    GetClientRect(window_, &area);
    auto draw = [&](POINT offset, Color color) {
        // Moving the whole rectangle shifts the text without changing its alignment or line
        // breaks.
        RECT place = area;
        OffsetRect(&place, offset.x, offset.y);
        SetTextColor(dc, backend_.ResolveColor(color));
        DrawTextA(dc, label.Caption().c_str(), -1, &place, format);
    };
    POINT text{0, 0};
    if (label.Kind() == ControlKind::ShadowLabel) {
        const auto& shadowed = static_cast<const ShadowLabel&>(label);
        // Rounded down: the label was sized for its text plus the design
        // offset, and the text must keep all of that room.
        const int offset = backend_.Scale().NarrowestDevice(shadowed.ShadowSize());
        POINT shadow;
        ShadowOffsets(shadowed.GetShadowPosition(), offset, text, shadow);
        // Shrinking the area leaves room for the shifted copy: at width 100 and offset 2, the
        // copies span 0 to 98 and 2 to 100.
        area.right -= offset;
        area.bottom -= offset;
        if (offset > 0) {
            draw(shadow, shadowed.ShadowColor());
        }
    }
    // The text comes last, so it lies over its shadow. Disabling the label greys the text only.
    draw(text, label.Enabled() ? label.GetFont().color : colors::GrayText);
}

}  // namespace zuv::ui::win32

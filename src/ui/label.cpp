/*
 * Keeps a label's bounds in step with its caption, font, wrapping and shadow size, all through
 * AdjustSize, which does nothing while auto-sizing is off. The backend measures the text, and
 * Extra adds the room a derived label needs.
 */
#include "ui/label.h"

#include <algorithm>

#include "ui/application.h"

namespace zuv::ui {

Label::Label(Container& parent, std::string name) : Label(parent, std::move(name), ControlKind::Label) {}

Label::Label(Container& parent, std::string name, ControlKind kind) : Control(parent, std::move(name), kind) {
    Changed(Aspect::Style);
    AdjustSize();
}

void Label::SetCaption(std::string caption) {
    Control::SetCaption(std::move(caption));
    AdjustSize();
}

void Label::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void Label::SetWordWrap(bool wordWrap) {
    if (ChangeSetting(wordWrap_, wordWrap)) {
        AdjustSize();
    }
}

void Label::FontChanged() {
    Control::FontChanged();
    AdjustSize();
}

void Label::Resized() {
    // Without wrapping the width comes from the text, so a new width calls for no new measuring.
    if (wordWrap_) {
        AdjustSize();
    }
}

void Label::AdjustSize() {
    if (!autoSize_) {
        return;
    }
    const Size extra = Extra();
    // At least 1, since 0 asks for no wrapping.
    const int wrapWidth = wordWrap_ ? std::max(1, Width() - extra.width) : 0;
    const Size text = App().GetBackend().MeasureText(GetFont(), Caption(), wrapWidth);
    const int width = wordWrap_ ? Width() : text.width + extra.width;
    const int height = text.height + extra.height;
    // A right-aligned label at left 10 and width 50 that shrinks to 30 moves to left 30, so its
    // right edge stays at 60.
    const int left = alignment_ == Alignment::Right ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

ShadowLabel::ShadowLabel(Container& parent, std::string name)
    : Label(parent, std::move(name), ControlKind::ShadowLabel) {
    Changed(Aspect::Style);
    // Label's constructor has already measured, but a virtual call made there reaches
    // Label::Extra; only now does the shadow's room count.
    AdjustSize();
}

void ShadowLabel::SetShadowSize(int size) {
    if (ChangeSetting(shadowSize_, std::max(0, size))) {
        AdjustSize();
    }
}

}  // namespace zuv::ui

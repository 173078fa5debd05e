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

void Label::SetTransparent(bool transparent) {
    if (transparent == transparent_) {
        return;
    }
    transparent_ = transparent;
    Changed(Aspect::Style);
}

void Label::SetAlignment(Alignment alignment) {
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    Changed(Aspect::Style);
}

void Label::SetWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) {
        return;
    }
    wordWrap_ = wordWrap;
    Changed(Aspect::Style);
    AdjustSize();
}

void Label::FontChanged() {
    Control::FontChanged();
    AdjustSize();
}

void Label::Resized() {
    if (wordWrap_) {
        AdjustSize();
    }
}

void Label::AdjustSize() {
    if (!autoSize_) {
        return;
    }
    const Size extra = Extra();
    const int wrapWidth = wordWrap_ ? std::max(1, Width() - extra.width) : 0;
    const Size text = App().GetBackend().MeasureText(GetFont(), Caption(), wrapWidth);
    const int width = wordWrap_ ? Width() : text.width + extra.width;
    const int height = text.height + extra.height;
    const int left = alignment_ == Alignment::Right ? Left() + Width() - width : Left();
    SetBounds(left, Top(), width, height);
}

ShadowLabel::ShadowLabel(Container& parent, std::string name)
    : Label(parent, std::move(name), ControlKind::ShadowLabel) {
    Changed(Aspect::Style);
    AdjustSize();
}

void ShadowLabel::SetShadowColor(Color color) {
    if (color == shadowColor_) {
        return;
    }
    shadowColor_ = color;
    Changed(Aspect::Style);
}

void ShadowLabel::SetShadowSize(int size) {
    if (size == shadowSize_) {
        return;
    }
    shadowSize_ = std::max(0, size);
    Changed(Aspect::Style);
    AdjustSize();
}

void ShadowLabel::SetShadowPosition(ShadowPosition position) {
    if (position == shadowPosition_) {
        return;
    }
    shadowPosition_ = position;
    Changed(Aspect::Style);
}

}  // namespace zuv::ui

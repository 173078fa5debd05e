// A label: text that sizes itself to its caption unless told otherwise,
// aligned, optionally wrapped and transparent (showing what lies behind
// it). ShadowLabel adds a shadow of its text in another colour, a few
// pixels off.
#pragma once

#include <string>

#include "ui/control.h"

namespace zuv::ui {

class Label : public Control {
public:
    Label(Container& parent, std::string name);

    void SetCaption(std::string caption) override;
    // Sized to its text: the width (kept when wrapping) and the height. A
    // right-aligned label keeps its right edge.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { ChangeSetting(transparent_, transparent); }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { ChangeSetting(alignment_, alignment); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

protected:
    Label(Container& parent, std::string name, ControlKind kind);

    void FontChanged() override;
    // A wrapped label follows a new width with its height.
    void Resized() override;
    // Room the text needs beyond its own size.
    virtual Size Extra() const { return {}; }
    void AdjustSize();

private:
    bool autoSize_ = true;
    bool transparent_ = false;
    Alignment alignment_ = Alignment::Left;
    bool wordWrap_ = false;
};

class ShadowLabel : public Label {
public:
    ShadowLabel(Container& parent, std::string name);

    Color ShadowColor() const { return shadowColor_; }
    void SetShadowColor(Color color) { ChangeSetting(shadowColor_, color); }
    // How far the shadow lies from the text, in pixels.
    int ShadowSize() const { return shadowSize_; }
    void SetShadowSize(int size);
    ShadowPosition GetShadowPosition() const { return shadowPosition_; }
    void SetShadowPosition(ShadowPosition position) { ChangeSetting(shadowPosition_, position); }

protected:
    Size Extra() const override { return {shadowSize_, shadowSize_}; }

private:
    Color shadowColor_ = colors::BtnHighlight;
    int shadowSize_ = 1;
    ShadowPosition shadowPosition_ = ShadowPosition::LeftTop;
};

}  // namespace zuv::ui

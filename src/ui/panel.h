// Containers that frame their controls: a panel with an outer and an inner
// bevel, and a group box with a captioned frame.
#pragma once

#include <string>

#include "ui/control.h"

namespace zuv::ui {

class Panel : public Container {
public:
    Panel(Container& parent, std::string name);

    BevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(BevelCut cut) { ChangeSetting(bevelOuter_, cut); }
    BevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(BevelCut cut) { ChangeSetting(bevelInner_, cut); }
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int width);

private:
    BevelCut bevelOuter_ = BevelCut::Raised;
    BevelCut bevelInner_ = BevelCut::None;
    int bevelWidth_ = 1;
};

class GroupBox : public Container {
public:
    GroupBox(Container& parent, std::string name);

    // Inside the frame, below the caption.
    Rect ClientRect() const override;
};

}  // namespace zuv::ui

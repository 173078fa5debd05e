/*
 * Keeps each widget's state and passes changes on in two directions: to the peer through Changed,
 * and down the tree to the children that depend on their parent. A resize realigns Client
 * children, and a new font or colour travels through those that inherit it. The values in effect
 * are not cached: the getters walk up the parents on each call. Children are plain pointers that
 * enter and leave controls_ in their own constructor and destructor, so a container must outlive
 * them.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"

namespace zuv::ui {

Control::Control(Container& parent, std::string name, ControlKind kind)
    : app_(parent.App()), parent_(&parent), name_(std::move(name)), kind_(kind), visible_(true) {
    parent.AddControl(*this);
    peer_ = app_.GetBackend().CreatePeer(*this);
}

Control::Control(Application& app, std::string name, ControlKind kind)
    : app_(app), name_(std::move(name)), kind_(kind), visible_(false) {
    peer_ = app_.GetBackend().CreatePeer(*this);
}

Control::~Control() {
    peer_.reset();
    if (parent_ != nullptr) {
        parent_->RemoveControl(*this);
    }
}

Form& Control::OwnerForm() {
    Control* control = this;
    while (control->parent_ != nullptr) {
        control = control->parent_;
    }
    return static_cast<Form&>(*control);
}

void Control::SetBounds(int left, int top, int width, int height) {
    // Negative sizes become 0: a width of -3 is stored as 0, and repeating the call finds nothing
    // changed.
    const Rect bounds{left, top, std::max(0, width), std::max(0, height)};
    if (bounds == bounds_) {
        return;
    }
    const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
    bounds_ = bounds;
    Changed(Aspect::Bounds);
    if (resized) {
        Resized();
    }
}

// Does not call Changed, because the window already has these bounds; a container still realigns
// its children through Resized.
void Control::StoreBounds(const Rect& bounds) {
    const bool resized = bounds.width != bounds_.width || bounds.height != bounds_.height;
    bounds_ = bounds;
    if (resized) {
        Resized();
    }
}

void Control::SetAlign(Align align) {
    align_ = align;
    if (align_ == Align::Client && parent_ != nullptr) {
        const Rect area = parent_->ClientRect();
        SetBounds(area.left, area.top, area.width, area.height);
    }
}

void Control::SetVisible(bool visible) { ChangeSetting(visible_, visible, Aspect::Visible); }

bool Control::Showing() const {
    return visible_ && (parent_ == nullptr || parent_->Showing());
}

void Control::SetEnabled(bool enabled) { ChangeSetting(enabled_, enabled, Aspect::Enabled); }

void Control::SetCaption(std::string caption) { ChangeSetting(caption_, std::move(caption), Aspect::Caption); }

const Font& Control::GetFont() const {
    // Static, because the function returns a reference.
    static const Font defaultFont;
    if (font_) {
        return *font_;
    }
    return parent_ != nullptr ? parent_->GetFont() : defaultFont;
}

void Control::SetFont(Font font) {
    // Compares with the control's own font only: setting one equal to the inherited font still
    // stores it, and later changes of the parent's font no longer reach this control.
    if (font_ && *font_ == font) {
        return;
    }
    font_ = std::move(font);
    FontChanged();
}

void Control::FontChanged() { Changed(Aspect::Font); }

Color Control::GetColor() const {
    if (color_) {
        return *color_;
    }
    return UsesParentColor() && parent_ != nullptr ? parent_->GetColor() : DefaultColor();
}

void Control::SetColor(Color color) {
    if (color_ && *color_ == color) {
        return;
    }
    color_ = color;
    ColorChanged();
}

void Control::ColorChanged() { Changed(Aspect::Background); }

Color Control::DefaultColor() const { return colors::BtnFace; }

void Control::Click() {
    if (OnClick) {
        OnClick();
    }
}

void Control::DoubleClick() {
    if (OnDblClick) {
        OnDblClick();
    }
}

void Control::Changed(Aspect aspect) {
    // Null while CreatePeer is still running in the constructor; changes made then go unreported.
    if (peer_) {
        peer_->Update(aspect);
    }
}

// --- Container ----------------------------------------------------------------

Control* Container::FindControl(std::string_view name) const {
    // Depth first: a control's whole subtree is searched before its next sibling, and the first
    // match wins.
    for (Control* control : controls_) {
        if (control->Name() == name) {
            return control;
        }
        if (const Container* container = control->AsContainer()) {
            if (Control* found = container->FindControl(name)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Container::FontChanged() {
    Control::FontChanged();
    for (Control* control : controls_) {
        // A child with its own font shields its whole subtree, whose lookups stop there at the
        // latest.
        if (!control->font_) {
            control->FontChanged();
        }
    }
}

void Container::ColorChanged() {
    Control::ColorChanged();
    for (Control* control : controls_) {
        if (!control->color_ && control->UsesParentColor()) {
            control->ColorChanged();
        }
    }
}

// Nested containers follow because SetBounds calls their own Resized; the cascade ends where a
// size stays the same.
void Container::AlignControls() {
    const Rect area = ClientRect();
    for (Control* control : controls_) {
        if (control->align_ == Align::Client) {
            control->SetBounds(area.left, area.top, area.width, area.height);
        }
    }
}

void Container::AddControl(Control& control) { controls_.push_back(&control); }

void Container::RemoveControl(Control& control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
}

}  // namespace zuv::ui

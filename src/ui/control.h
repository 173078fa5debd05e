// The base of every widget: a named control on a parent, with bounds,
// visibility, a caption, a font and a colour (both inherited from the parent
// unless set), and click events. Container is a control that holds others.
//
// Widgets are members of their form class, constructed after their parent:
//   ui::Panel Panel1{*this, "Panel1"};
//   ui::Button next{Panel1, "next"};
// A control's settings live here as plain state; its peer (a real window, or
// nothing in the headless backend) is told of every change.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/backend.h"
#include "ui/types.h"

namespace zuv::ui {

class Application;
class Container;
class Form;

class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    ControlKind Kind() const { return kind_; }
    // This control as a container of others, or null. The shipped programs
    // are built without run-time type information, which costs them room.
    virtual const Container* AsContainer() const { return nullptr; }
    const std::string& Name() const { return name_; }
    Container* Parent() const { return parent_; }
    // The form this control lies on; a form is its own.
    Form& OwnerForm();
    Application& App() const { return app_; }

    // Bounds in the parent's client area (a form's: on the screen).
    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    const Rect& Bounds() const { return bounds_; }
    void SetLeft(int left) { SetBounds(left, bounds_.top, bounds_.width, bounds_.height); }
    void SetTop(int top) { SetBounds(bounds_.left, top, bounds_.width, bounds_.height); }
    void SetWidth(int width) { SetBounds(bounds_.left, bounds_.top, width, bounds_.height); }
    void SetHeight(int height) { SetBounds(bounds_.left, bounds_.top, bounds_.width, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    Align GetAlign() const { return align_; }
    void SetAlign(Align align);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so is every parent up to a visible form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);

    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(std::string caption);

    const Font& GetFont() const;
    void SetFont(Font font);
    Color GetColor() const;
    void SetColor(Color color);
    // The mouse cursor over this control.
    Cursor GetCursor() const { return cursor_; }
    void SetCursor(Cursor cursor) { cursor_ = cursor; }

    void SetFocus() { Changed(Aspect::Focus); }
    // Paints the control now.
    void Repaint() { Changed(Aspect::Repaint); }

    // User input, as the window system reports it and tests play it.
    virtual void Click();
    void DoubleClick();

    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // The backend's side of this control; only its own backend looks inside.
    Peer& BackendPeer() const { return *peer_; }

protected:
    Control(Container& parent, std::string name, ControlKind kind);
    // A form: a control without a parent.
    Control(Application& app, std::string name, ControlKind kind);

    void Changed(Aspect aspect);
    // Stores a setting and tells the peer; false when it was so already.
    template <class T>
    bool ChangeSetting(T& setting, T value, Aspect aspect = Aspect::Style) {
        if (setting == value) {
            return false;
        }
        setting = std::move(value);
        Changed(aspect);
        return true;
    }
    // The font or colour in effect changed, set here or inherited.
    virtual void FontChanged();
    virtual void ColorChanged();
    // The colour used when none is set and none is inherited.
    virtual Color DefaultColor() const;
    // Whether the control takes its parent's colour when it has none.
    virtual bool UsesParentColor() const { return true; }
    // Called after the size changed.
    virtual void Resized() {}
    // Stores bounds the window system has already applied (a user's resize).
    void StoreBounds(const Rect& bounds);

private:
    Application& app_;
    Container* parent_ = nullptr;
    std::string name_;
    ControlKind kind_;
    Rect bounds_;
    Align align_ = Align::None;
    bool visible_;
    bool enabled_ = true;
    std::string caption_;
    std::optional<Font> font_;
    std::optional<Color> color_;
    Cursor cursor_ = Cursor::Default;
    std::unique_ptr<Peer> peer_;

    friend class Container;
};

class Container : public Control {
public:
    const Container* AsContainer() const override { return this; }
    const std::vector<Control*>& Controls() const { return controls_; }
    // The control of that name here or in any nested container.
    Control* FindControl(std::string_view name) const;
    // The area children are placed in and Align::Client fills.
    virtual Rect ClientRect() const { return {0, 0, Width(), Height()}; }

protected:
    using Control::Control;

    void FontChanged() override;
    void ColorChanged() override;
    void Resized() override { AlignControls(); }
    void AlignControls();

private:
    friend class Control;
    void AddControl(Control& control);
    void RemoveControl(Control& control);

    std::vector<Control*> controls_;
};

}  // namespace zuv::ui

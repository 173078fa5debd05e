// The window behind a control, and what all of them share: creation as a
// child of the parent's window, the common settings (bounds, visibility,
// caption as window text, font, colour, focus), the control's name as a
// window property for test drivers, notifications passed from a parent
// window to the child they concern, and the window procedure of the
// framework's own window classes.
#pragma once

#include "sys/win32/windows_api.h"

#include <functional>

#include "ui/backend.h"
#include "ui/control.h"

namespace zuv::ui::win32 {

class Win32Backend;

// Window classes of the framework.
inline constexpr char formClass[] = "ZuvForm";
inline constexpr char containerClass[] = "ZuvContainer";
inline constexpr char labelClass[] = "ZuvLabel";
inline constexpr char pictureClass[] = "ZuvPicture";
inline constexpr char gradientClass[] = "ZuvGradient";
// The window property holding a control's name as a global atom.
inline constexpr char namePropertyName[] = "ZuvName";

// The system's mouse cursor for a cursor setting.
HCURSOR CursorHandle(Cursor cursor);

class WindowPeer : public Peer {
public:
    WindowPeer(Win32Backend& backend, Control& control);
    ~WindowPeer() override;

    HWND Handle() const { return window_; }
    Control& Owner() const { return control_; }
    static WindowPeer* FromHandle(HWND window);
    static void RegisterClasses();

    void Update(Aspect aspect) override;

    // Notifications the parent window passes on.
    virtual void OnCommand(WORD) {}
    virtual bool OnNotify(const NMHDR&, LRESULT&) { return false; }
    virtual bool OnDrawItem(const DRAWITEMSTRUCT&) { return false; }
    // WM_CTLCOLOR...: the font's colour on the control's colour.
    virtual HBRUSH OnControlColor(HDC dc);

    // For windows that hold controls: hands WM_COMMAND, WM_NOTIFY,
    // WM_DRAWITEM, WM_CTLCOLOR... and WM_SETCURSOR to the child concerned.
    static bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

protected:
    // Makes the window: a child of the parent control's window, or (for a
    // form) a top-level window. Only the Control part of the control exists
    // yet, so the window starts with its kind's defaults.
    void Create(const char* className, DWORD style, DWORD exStyle);
    // Makes the window anew with other styles, in the same place among its
    // siblings, for settings a window cannot change once made.
    void Recreate(const char* className, DWORD style, DWORD exStyle);
    // Puts the control's contents into a new window.
    virtual void Refill() {}
    // The aspects only this kind of control has.
    virtual void Apply(Aspect) {}
    // Messages to the framework's own window classes.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // Runs a handler as the message loop does.
    void Dispatch(const std::function<void()>& handler);
    // Stores a change the window made itself, without echoing it back.
    void Sync(const std::function<void()>& store);
    // Fills dc with what lies behind the window: the parent's colour, then
    // the siblings below it (a gradient, say), as if the window were not
    // there.
    void PaintTransparentBackground(HDC dc);
    void FillBackground(HDC dc);
    // The control's bounds in the screen's pixels; an edge on the far side
    // of the parent's client area lands exactly on it.
    Rect DeviceBounds() const;
    // After this window's size changed on the screen: children whose edges
    // follow its far side move with it, even where their design bounds
    // stay the same.
    void RefitChildren();
    Color ResolvedFontColor() const;

    Win32Backend& backend_;
    Control& control_;
    HWND window_ = nullptr;
    bool syncing_ = false;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Attach();
    void Detach();

    ATOM nameAtom_ = 0;
    bool mouseDown_ = false;
};

}  // namespace zuv::ui::win32

/*
 * Ties each control to a native window by storing the peer's pointer as a property on the window,
 * so that a handle taken from a message leads back to its control. Messages to the framework's own
 * classes enter WindowProc and go on to HandleMessage, which first offers them to the window they
 * concern. Changes to a control travel the other way: Update turns an aspect into system calls and
 * then calls Apply. Create attaches the peer once the window exists, and Detach has to run before
 * the window is destroyed.
 */
#include "ui/win32/window_peer.h"

#include <vector>

#include "sys/exception.h"
#include "sys/throw_probe.h"
#include "ui/application.h"
#include "ui/win32/callback_guard.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

// The property holds a plain pointer that the window does not own; it is valid from Attach until
// Detach.
constexpr char peerProperty[] = "ZuvPeer";

// A control without a parent yields null, which is how Create recognises a top-level window. The
// cast relies on the parent's peer being a WindowPeer too.
HWND ParentWindowOf(const Control& control) {
    const Container* parent = control.Parent();
    return parent != nullptr ? static_cast<WindowPeer&>(parent->BackendPeer()).Handle() : nullptr;
}

RECT RectInParent(HWND window, HWND parent) {
    RECT rect;
    GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates. A RECT is laid out as two POINTs, so a count of
    // 2 converts both corners in one call.
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

HCURSOR CursorHandle(Cursor cursor) {
    // A null instance selects the system's predefined cursors, which are shared and need no
    // DestroyCursor. Default gets the arrow as well.
    return LoadCursorA(nullptr, cursor == Cursor::Wait ? IDC_WAIT : cursor == Cursor::Hand ? IDC_HAND : IDC_ARROW);
}

WindowPeer::WindowPeer(Win32Backend& backend, Control& control) : backend_(backend), control_(control) {}

WindowPeer::~WindowPeer() {
    if (window_ != nullptr) {
        // DestroyWindow sends messages before it returns. With the property gone they take the
        // default handling instead of reaching a peer whose derived part has already been
        // destroyed.
        Detach();
        DestroyWindow(window_);
    }
}

// Handles in messages may be null or belong to a window without a peer, and both give null here,
// so callers test only the result.
WindowPeer* WindowPeer::FromHandle(HWND window) {
    return window != nullptr ? static_cast<WindowPeer*>(GetPropA(window, peerProperty)) : nullptr;
}

void WindowPeer::RegisterClasses() {
    // CS_DBLCLKS is what makes the system send WM_LBUTTONDBLCLK. CS_HREDRAW and CS_VREDRAW
    // invalidate the whole window when its size changes, not just the strip newly uncovered.
    const struct {
        const char* name;
        UINT style;
    } classes[] = {
        {formClass, CS_DBLCLKS},
        {containerClass, CS_DBLCLKS},
        {labelClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
        {pictureClass, CS_DBLCLKS},
        {gradientClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
    };
    for (const auto& windowClass : classes) {
        // The background brush stays null, so erasing is left to WM_ERASEBKGND, where
        // HandleMessage uses the control's current colour.
        WNDCLASSA registration{};
        registration.style = windowClass.style;
        registration.lpfnWndProc = &WindowPeer::WindowProc;
        registration.hInstance = GetModuleHandleA(nullptr);
        registration.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        registration.lpszClassName = windowClass.name;
        RegisterClassA(&registration);
    }
}

void WindowPeer::Create(const char* className, DWORD style, DWORD exStyle) {
    const Rect bounds = DeviceBounds();
    HWND parent = ParentWindowOf(control_);
    HMENU id = nullptr;
    // For a child window the menu argument of CreateWindowExA carries the control id, hence the
    // cast. A top-level window gets no WS_VISIBLE here, so it starts visible only if the caller's
    // style says so.
    if (parent != nullptr) {
        style |= WS_CHILD | WS_CLIPSIBLINGS | (control_.Visible() ? WS_VISIBLE : 0);
        id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(backend_.NextControlId()));
    }
    if (!control_.Enabled()) {
        style |= WS_DISABLED;
    }
    window_ = CreateWindowExA(exStyle, className, control_.Caption().c_str(), style, bounds.left, bounds.top,
                              bounds.width, bounds.height, parent, id, GetModuleHandleA(nullptr), nullptr);
    // Creation runs our window procedure (WM_NCCREATE, WM_CREATE, WM_SIZE).
    RethrowEscapedException();
    // Tested after the rethrow, so that an exception raised during creation reaches the caller
    // rather than this more general one.
    if (window_ == nullptr) {
        throw Fault(std::string("cannot create a window of class ") + className + " for " + control_.Name());
    }
    // Until now the window procedure found no peer and used the default handling; from here on
    // messages reach HandleMessage.
    Attach();
    // A new child joins its siblings at the bottom (the dialog manager's tab
    // order is the creation order), but a gradient stays the backdrop of
    // them all.
    for (HWND sibling = parent != nullptr ? GetWindow(parent, GW_CHILD) : nullptr; sibling != nullptr;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        // With a label, a gradient and a new button in that order from the top, the gradient moves
        // below the button. The new window itself is passed over. Once moved, the gradient is the
        // last sibling, so the walk can stop.
        WindowPeer* peer = FromHandle(sibling);
        if (peer != nullptr && peer != this && peer->control_.Kind() == ControlKind::GradientFill) {
            SetWindowPos(sibling, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            break;
        }
    }
}

void WindowPeer::Recreate(const char* className, DWORD style, DWORD exStyle) {
    // Place, focus and id have to be read now, since they go with the old window.
    HWND above = GetWindow(window_, GW_HWNDPREV);
    const bool focused = GetFocus() == window_;
    const auto id = GetWindowLongPtrA(window_, GWLP_ID);
    Detach();
    DestroyWindow(window_);
    // If Create throws before it has a new window, the destructor must not find the old handle
    // here and destroy it again.
    window_ = nullptr;
    Create(className, style, exStyle);
    // Create has drawn a new id from the backend; the old one is put back so that the control
    // keeps its identity towards the parent.
    SetWindowLongPtrA(window_, GWLP_ID, id);
    // SetWindowPos puts a window directly below the one it is given, so the former upper neighbour
    // restores the old place. Without such a neighbour the window was the topmost sibling.
    SetWindowPos(window_, above != nullptr ? above : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Refill();
    if (focused) {
        SetFocus(window_);
    }
}

void WindowPeer::Attach() {
    SetPropA(window_, peerProperty, this);
    if (!control_.Name().empty()) {
        // Global atoms are counted and are not freed when the program ends, so this add needs the
        // matching delete in Detach.
        nameAtom_ = GlobalAddAtomA(control_.Name().c_str());
        SetPropA(window_, namePropertyName, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(nameAtom_)));
    }
    SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(backend_.FontHandle(control_.GetFont())), FALSE);
}

void WindowPeer::Detach() {
    RemovePropA(window_, peerProperty);
    RemovePropA(window_, namePropertyName);
    if (nameAtom_ != 0) {
        GlobalDeleteAtom(nameAtom_);
        nameAtom_ = 0;
    }
}

void WindowPeer::Update(Aspect aspect) {
    switch (aspect) {
        case Aspect::Bounds:
            // During Sync the new bounds came from the window itself, so it is not moved again.
            // The caption below follows the same rule but is still redrawn.
            if (!syncing_) {
                const Rect bounds = DeviceBounds();
                SetWindowPos(window_, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            break;
        case Aspect::Visible:
            // SW_SHOWNA shows the window without activating it, so making a control visible does
            // not take the focus.
            ShowWindow(window_, control_.Visible() ? SW_SHOWNA : SW_HIDE);
            break;
        case Aspect::Enabled:
            EnableWindow(window_, control_.Enabled());
            break;
        case Aspect::Caption:
            if (!syncing_) {
                SetWindowTextA(window_, control_.Caption().c_str());
            }
            InvalidateRect(window_, nullptr, TRUE);
            break;
        case Aspect::Font:
            SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(backend_.FontHandle(control_.GetFont())), TRUE);
            InvalidateRect(window_, nullptr, TRUE);
            break;
        case Aspect::Background:
            InvalidateRect(window_, nullptr, TRUE);
            break;
        case Aspect::Focus:
            SetFocus(window_);
            break;
        case Aspect::Repaint:
            RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            break;
        default:
            break;
    }
    // Runs for every aspect, the common ones included, so a derived peer can add to what was done
    // above.
    Apply(aspect);
}

// The system draws the text with the colours set in dc and fills the rest with the returned brush,
// so both have to come from the same control colour. It does not delete the brush, which must
// outlive this call.
HBRUSH WindowPeer::OnControlColor(HDC dc) {
    SetTextColor(dc, ResolvedFontColor());
    SetBkColor(dc, backend_.ResolveColor(control_.GetColor()));
    return backend_.Brush(control_.GetColor());
}

Rect WindowPeer::DeviceBounds() const {
    const DpiScale& scale = backend_.Scale();
    const Rect& design = control_.Bounds();
    Rect device = scale.ToDevice(design);
    // A parent's client area need not be a whole number of design pixels (a
    // maximized form's is the screen's): an edge on its far side lands on
    // it, not a pixel beyond.
    RECT client;
    if (HWND parent = ParentWindowOf(control_); parent != nullptr && GetClientRect(parent, &client)) {
        // Suppose a scale of 1.5 that rounds to nearest, and a client area 1366 pixels wide, which
        // is 911 in design pixels. A control at design left 100 with width 811 ends at 911, so it
        // matches; its device left is 150 and its width becomes 1366 - 150 = 1216.
        if (design.left + design.width == scale.ToDesign(static_cast<int>(client.right))) {
            device.width = client.right - device.left;
        }
        if (design.top + design.height == scale.ToDesign(static_cast<int>(client.bottom))) {
            device.height = client.bottom - device.top;
        }
    }
    return device;
}

void WindowPeer::RefitChildren() {
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        WindowPeer* peer = FromHandle(child);
        if (peer == nullptr) {
            continue;
        }
        // The place on the screen is compared with the wanted one, so children that already fit
        // are not moved. A child of our own classes that changes size gets its own WM_SIZE and
        // refits its children in turn.
        const RECT placed = RectInParent(child, window_);
        const Rect wanted = peer->DeviceBounds();
        if (Rect{placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top} != wanted) {
            peer->Update(Aspect::Bounds);
        }
    }
}

Color WindowPeer::ResolvedFontColor() const { return backend_.ResolveColor(control_.GetFont().color); }

// False means that the caller still has to handle the message; result counts only when true is
// returned.
bool WindowPeer::RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            // Menu and accelerator commands carry a null lParam, find no peer and stay with the
            // caller.
            if (WindowPeer* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
                child->OnCommand(HIWORD(wParam));
                result = 0;
                return true;
            }
            return false;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            WindowPeer* child = FromHandle(header->hwndFrom);
            return child != nullptr && child->OnNotify(*header, result);
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            WindowPeer* child = FromHandle(item->hwndItem);
            if (child != nullptr && child->OnDrawItem(*item)) {
                result = TRUE;
                return true;
            }
            return false;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            if (WindowPeer* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
                result = reinterpret_cast<LRESULT>(child->OnControlColor(reinterpret_cast<HDC>(wParam)));
                return true;
            }
            return false;
        case WM_SETCURSOR: {
            // wParam names the window under the mouse, which may be the receiving window itself.
            // DefWindowProc offers this message to the parent first, so system controls get their
            // cursor here too.
            WindowPeer* target = FromHandle(reinterpret_cast<HWND>(wParam));
            if (target == nullptr) {
                return false;
            }
            // The screen-wide cursor wins everywhere. The control's own applies only in the client
            // area, so borders keep their sizing arrows, and Default leaves the choice to the
            // system.
            Cursor cursor = target->backend_.ScreenCursor();
            if (cursor == Cursor::Default && LOWORD(lParam) == HTCLIENT) {
                cursor = target->control_.GetCursor();
            }
            if (cursor == Cursor::Default) {
                return false;
            }
            SetCursor(CursorHandle(cursor));
            result = TRUE;
            return true;
        }
        default:
            return false;
    }
}

LRESULT CALLBACK WindowPeer::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        sys::ThrowProbe("window");
        WindowPeer* peer = FromHandle(window);
        if (peer == nullptr) {
            return DefWindowProcA(window, message, wParam, lParam);
        }
        return peer->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // An exception must not unwind through the system's frames that called this procedure. It
        // is kept here and raised again by RethrowEscapedException once the system call has
        // returned, as in Create.
        KeepEscapedException();
        return 0;
    }
}

LRESULT WindowPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (RouteToChild(message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
        case WM_ERASEBKGND:
            FillBackground(reinterpret_cast<HDC>(wParam));
            // A nonzero answer tells the system that the background is already erased.
            return 1;
        case WM_PRINTCLIENT:
            FillBackground(reinterpret_cast<HDC>(wParam));
            return 0;
        // Our own windows draw with the control's font and name it when
        // asked, as the system's controls do.
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(backend_.FontHandle(control_.GetFont()));
        case WM_SIZE:
            RefitChildren();
            return DefWindowProcA(window_, message, wParam, lParam);
        case WM_LBUTTONDOWN:
            mouseDown_ = true;
            return 0;
        case WM_LBUTTONUP:
            if (mouseDown_) {
                // Cleared before the handler runs, so that messages handled during Click do not
                // see the old press. A release without a press in this window gives no click.
                mouseDown_ = false;
                Dispatch([this] { control_.Click(); });
            }
            return 0;
        case WM_LBUTTONDBLCLK:
            // A double click arrives as down, up, double click, up. This case leaves mouseDown_
            // clear, so the last release adds no second Click.
            Dispatch([this] { control_.DoubleClick(); });
            return 0;
        default:
            return DefWindowProcA(window_, message, wParam, lParam);
    }
}

void WindowPeer::Dispatch(const std::function<void()>& handler) { control_.App().DispatchEvent(handler); }

void WindowPeer::Sync(const std::function<void()>& store) {
    // This is a flag and not a counter: a Sync inside another would clear it for the outer one. It
    // is also cleared on an exception, or later bounds and captions would no longer reach the
    // window.
    syncing_ = true;
    try {
        store();
    } catch (...) {
        syncing_ = false;
        throw;
    }
    syncing_ = false;
}

void WindowPeer::FillBackground(HDC dc) {
    RECT client;
    GetClientRect(window_, &client);
    FillRect(dc, &client, backend_.Brush(control_.GetColor()));
}

void WindowPeer::PaintTransparentBackground(HDC dc) {
    HWND parent = GetParent(window_);
    WindowPeer* parentPeer = FromHandle(parent);
    if (parentPeer == nullptr) {
        FillBackground(dc);
        return;
    }
    const RECT mine = RectInParent(window_, parent);
    const RECT client{0, 0, mine.right - mine.left, mine.bottom - mine.top};
    FillRect(dc, &client, backend_.Brush(parentPeer->control_.GetColor()));
    // GW_HWNDNEXT leads downwards, so the list runs from the nearest sibling to the lowest. It is
    // painted in reverse, so that higher siblings cover lower ones.
    std::vector<HWND> below;
    for (HWND sibling = GetWindow(window_, GW_HWNDNEXT); sibling != nullptr; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        below.push_back(sibling);
    }
    for (auto sibling = below.rbegin(); sibling != below.rend(); ++sibling) {
        const RECT theirs = RectInParent(*sibling, parent);
        RECT overlap;
        if (!IsWindowVisible(*sibling) || !IntersectRect(&overlap, &mine, &theirs)) {
            continue;
        }
        const int saved = SaveDC(dc);
        // Moves the origin so that the sibling can draw from its own 0,0. With this window at
        // 50,20 and the sibling at 10,10 the offset is -40,-10. The clip keeps it within its own
        // size, and RestoreDC undoes both for the next one.
        OffsetViewportOrgEx(dc, theirs.left - mine.left, theirs.top - mine.top, nullptr);
        IntersectClipRect(dc, 0, 0, theirs.right - theirs.left, theirs.bottom - theirs.top);
        SendMessageA(*sibling, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        RestoreDC(dc, saved);
    }
}

}  // namespace zuv::ui::win32

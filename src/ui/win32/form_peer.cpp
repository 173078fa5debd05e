/*
 * Links a Form to its top-level window. Settings go out through Update, which sets the bounds,
 * visibility or frame; moves and sizes made by the user come back through HandleMessage and are
 * stored in the form in design pixels. Two flags keep these paths apart: applying_ marks changes
 * this code makes to the window, syncing_ those the form is taking from it. Commands without a
 * control of ours behind them, such as Enter and Esc from the dialog keys, are turned into button
 * presses by PressById.
 */
#include "ui/win32/form_peer.h"

#include "ui/button.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

struct IdSearch {
    int id;
    HWND found = nullptr;
};

BOOL CALLBACK MatchId(HWND child, LPARAM data) {
    auto* search = reinterpret_cast<IdSearch*>(data);
    if (GetDlgCtrlID(child) == search->id) {
        search->found = child;
        // FALSE ends the enumeration, so the first match wins. EnumChildWindows also visits
        // children of children, which finds buttons inside panels and pages.
        return FALSE;
    }
    return TRUE;
}

HWND FindDescendantById(HWND root, int id) {
    IdSearch search{id};
    EnumChildWindows(root, &MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

DWORD FormStyle(const Form& form) {
    DWORD style = WS_POPUP | WS_CLIPCHILDREN;
    if (form.GetBorderStyle() != BorderStyle::None) {
        style |= WS_CAPTION;
        if (form.BorderIcons()) {
            style |= WS_SYSMENU;
        }
    }
    return style;
}

DWORD FormExStyle(const Form& form) {
    DWORD style = WS_EX_CONTROLPARENT;
    if (form.GetBorderStyle() == BorderStyle::Dialog) {
        style |= WS_EX_DLGMODALFRAME;
    } else if (form.GetBorderStyle() == BorderStyle::ToolWindow) {
        style |= WS_EX_TOOLWINDOW;
    }
    if (form.AlwaysOnTop()) {
        style |= WS_EX_TOPMOST;
    }
    return style;
}

SIZE DeviceFrameSize(const Form& form) {
    RECT frame{0, 0, 0, 0};
    // An empty client rectangle grows by the frame alone: edges of -3, -22, 3 and 3 would give a
    // frame of 6 by 25. The result is in screen pixels and must not be scaled again.
    AdjustWindowRectEx(&frame, FormStyle(form), FALSE, FormExStyle(form));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

FormPeer::FormPeer(Win32Backend& backend, Form& form) : WindowPeer(backend, form) {
    // The form's own settings are not there yet: a plain captioned window
    // until they arrive.
    Create(formClass, WS_POPUP | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU, WS_EX_CONTROLPARENT);
}

void FormPeer::Update(Aspect aspect) {
    switch (aspect) {
        case Aspect::Bounds:
            // Bounds just taken from the window are not applied to it again, as rounding to design
            // pixels and back could shift it under the user's hand.
            if (!syncing_) {
                ApplyBounds();
            }
            break;
        case Aspect::Visible:
            if (control_.Visible()) {
                ShowWindow(window_, GetForm().GetWindowState() == WindowState::Maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
                SetForegroundWindow(window_);
            } else {
                ShowWindow(window_, SW_HIDE);
            }
            break;
        case Aspect::Style:
            ApplyFrame();
            break;
        default:
            WindowPeer::Update(aspect);
            break;
    }
}

void FormPeer::ApplyBounds() {
    // The client area gets exactly its design size scaled, as the controls
    // in it are laid out for; the frame keeps the system's size, whatever
    // its design pixels round to.
    const Form& form = GetForm();
    const DpiScale& scale = backend_.Scale();
    const SIZE frame = DeviceFrameSize(form);
    applying_ = true;
    // At 144 dpi a client width of 200 becomes 300, and a frame 6 wide makes the window 306.
    SetWindowPos(window_, nullptr, scale.ToDevice(form.Left()), scale.ToDevice(form.Top()),
                 scale.ToDevice(form.ClientWidth()) + frame.cx, scale.ToDevice(form.ClientHeight()) + frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    applying_ = false;
}

void FormPeer::ApplyFrame() {
    const Form& form = GetForm();
    // FormStyle knows nothing of these two bits. Without carrying them over, a new frame would
    // mark a shown window as hidden, or enable one that is disabled.
    const DWORD visible = GetWindowLongPtrA(window_, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED);
    SetWindowLongPtrA(window_, GWL_STYLE, static_cast<LONG_PTR>(FormStyle(form) | visible));
    SetWindowLongPtrA(window_, GWL_EXSTYLE, static_cast<LONG_PTR>(FormExStyle(form)));
    applying_ = true;
    // SWP_FRAMECHANGED makes Windows recompute the frame from the new styles. The topmost state is
    // set by the insert-after handle, since writing the extended style does not change it.
    SetWindowPos(window_, form.AlwaysOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    applying_ = false;
}

void FormPeer::StoreWindowSystemBounds() {
    RECT window;
    RECT client;
    GetWindowRect(window_, &window);
    GetClientRect(window_, &client);
    const DpiScale& scale = backend_.Scale();
    const Rect bounds = scale.ToDesign(
        Rect{window.left, window.top, window.right - window.left, window.bottom - window.top});
    // A client rectangle starts at 0, 0, so its right and bottom are its width and height.
    const Size clientSize = scale.ToDesign(Size{client.right, client.bottom});
    // OnResize runs from here: as an event, so that its failure is shown,
    // not thrown through the window system.
    Dispatch([&] { Sync([&] { GetForm().WindowSystemMoved(bounds, clientSize); }); });
}

void FormPeer::PressById(int id) {
    // A control that has the id comes first; the form's cancel and default buttons answer only
    // when no such window is found.
    if (WindowPeer* control = FromHandle(FindDescendantById(window_, id))) {
        control->OnCommand(BN_CLICKED);
        return;
    }
    Button* button = id == IDCANCEL ? GetForm().CancelButton() : id == IDOK ? GetForm().DefaultButton() : nullptr;
    if (button != nullptr) {
        Dispatch([button] { button->Click(); });
    }
}

LRESULT FormPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
            Dispatch([this] { GetForm().Close(); });
            return 0;
        case WM_SIZE:
        case WM_MOVE:
            if (!applying_ && !syncing_) {
                StoreWindowSystemBounds();
            }
            if (message == WM_SIZE) {
                // Children are refitted even while applying_ is set, because the client area has
                // changed whoever caused it.
                RefitChildren();
            }
            return 0;
        case DM_GETDEFID:
            if (Button* button = GetForm().DefaultButton()) {
                // The dialog keys ask for this id when Enter is pressed, and it comes back as a
                // WM_COMMAND.
                return MAKELRESULT(GetDlgCtrlID(Win32Backend::WindowOf(*button)), DC_HASDEFID);
            }
            return 0;
        case WM_COMMAND:
            // Notifications from windows with a peer go on to the base class; a zero handle or an
            // unknown window leaves only the id to go by.
            if (lParam == 0 || FromHandle(reinterpret_cast<HWND>(lParam)) == nullptr) {
                PressById(LOWORD(wParam));
                return 0;
            }
            break;
        default:
            break;
    }
    return WindowPeer::HandleMessage(message, wParam, lParam);
}

}  // namespace zuv::ui::win32

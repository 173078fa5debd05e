/*
 * Creates the windows that hold other controls, with WS_EX_CONTROLPARENT so that dialog navigation
 * goes into their children. A plain container adds nothing to its base class, a panel paints its
 * face, bevels and caption itself, and a group box keeps the system's drawing. The group box is
 * subclassed because its window procedure is the system's: the subclass first offers messages to
 * the children, then fills the background, and leaves the rest to the system.
 */
#include "ui/win32/container_peers.h"

#include <commctrl.h>

#include "ui/panel.h"
#include "ui/win32/callback_guard.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

constexpr DWORD containerStyle = WS_CLIPCHILDREN;
constexpr DWORD containerExStyle = WS_EX_CONTROLPARENT;

UINT EdgeOf(BevelCut cut) { return cut == BevelCut::Raised ? BDR_RAISEDOUTER : BDR_SUNKENOUTER; }

}  // namespace

ContainerPeer::ContainerPeer(Win32Backend& backend, Control& control) : WindowPeer(backend, control) {
    Create(containerClass, containerStyle, containerExStyle);
}

PanelPeer::PanelPeer(Win32Backend& backend, Control& panel) : PaintedPeer(backend, panel) {
    Create(containerClass, containerStyle, containerExStyle);
}

void PanelPeer::Apply(Aspect aspect) {
    if (aspect == Aspect::Style || aspect == Aspect::Bounds) {
        // The bevels follow the edges and the caption is centred, so a new size makes the whole
        // old picture stale, not just the uncovered strip.
        InvalidateRect(window_, nullptr, TRUE);
    }
}

void PanelPeer::Paint(HDC dc) {
    const auto& panel = static_cast<const Panel&>(control_);
    RECT area;
    GetClientRect(window_, &area);
    FillRect(dc, &area, backend_.Brush(panel.GetColor()));
    for (BevelCut cut : {panel.BevelOuter(), panel.BevelInner()}) {
        if (cut == BevelCut::None) {
            continue;
        }
        for (int i = 0; i < panel.BevelWidth(); ++i) {
            // BF_ADJUST shrinks area by the one-pixel edge just drawn, so the next edge falls
            // inside it. A width of 2 with both bevels moves each side in by 4 pixels, and the
            // caption is centred in what is left.
            DrawEdge(dc, &area, EdgeOf(cut), BF_RECT | BF_ADJUST);
        }
    }
    if (!panel.Caption().empty()) {
        SelectObject(dc, backend_.FontHandle(panel.GetFont()));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, ResolvedFontColor());
        DrawTextA(dc, panel.Caption().c_str(), -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

GroupBoxPeer::GroupBoxPeer(Win32Backend& backend, Control& groupBox) : WindowPeer(backend, groupBox) {
    Create("BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, containerExStyle);
    SetWindowSubclass(window_, &GroupBoxPeer::SubclassProc, 1, 0);
}

// This runs before the base class's destructor, so no message reaches SubclassProc once the base
// is being taken down.
GroupBoxPeer::~GroupBoxPeer() { RemoveWindowSubclass(window_, &GroupBoxPeer::SubclassProc, 1); }

LRESULT CALLBACK GroupBoxPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                            DWORD_PTR) {
    try {
        LRESULT result = 0;
        if (message != WM_SETCURSOR && RouteToChild(message, wParam, lParam, result)) {
            return result;
        }
        // The system's group box draws only its frame and caption; its
        // parent clips it out, so the box must fill its own inside.
        if (message == WM_ERASEBKGND) {
            if (auto* peer = static_cast<GroupBoxPeer*>(FromHandle(window))) {
                peer->FillBackground(reinterpret_cast<HDC>(wParam));
                // A nonzero answer tells Windows that the background is already erased.
                return 1;
            }
        }
    } catch (...) {
        KeepEscapedException();
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace zuv::ui::win32

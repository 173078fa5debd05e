// Windows that hold controls: plain containers (page containers and pages),
// panels with their bevels and caption, and group boxes.
#pragma once

#include "ui/win32/painted_peer.h"
#include "ui/win32/window_peer.h"

namespace zuv::ui::win32 {

// A page container or a page: a window that only holds others.
class ContainerPeer : public WindowPeer {
public:
    ContainerPeer(Win32Backend& backend, Control& control);
};

class PanelPeer final : public PaintedPeer {
public:
    PanelPeer(Win32Backend& backend, Control& panel);

protected:
    void Apply(Aspect aspect) override;

private:
    void Paint(HDC dc) override;
};

// The system's group box, taught to pass its children's notifications on.
class GroupBoxPeer final : public WindowPeer {
public:
    GroupBoxPeer(Win32Backend& backend, Control& groupBox);
    ~GroupBoxPeer() override;

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
};

}  // namespace zuv::ui::win32

// The base of the controls the framework paints itself (labels, pictures,
// panels, the gradient): one Paint for the screen and for WM_PRINTCLIENT,
// which transparent neighbours and test snapshots use.
#pragma once

#include "ui/win32/window_peer.h"

namespace zuv::ui::win32 {

class PaintedPeer : public WindowPeer {
public:
    using WindowPeer::WindowPeer;

protected:
    // Paints the whole client area, background included.
    virtual void Paint(HDC dc) = 0;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace zuv::ui::win32

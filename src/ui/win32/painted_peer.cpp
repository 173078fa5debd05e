/*
 * Routes the screen's WM_PAINT and a caller's WM_PRINTCLIENT to one virtual Paint, and leaves
 * other messages to WindowPeer.
 */
#include "ui/win32/painted_peer.h"

namespace zuv::ui::win32 {

LRESULT PaintedPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // Paint covers the background
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(window_, &paint);
            Paint(dc);
            EndPaint(window_, &paint);
            return 0;
        }
        // The caller supplies and keeps this context, so BeginPaint and EndPaint have no place
        // here.
        case WM_PRINTCLIENT:
            Paint(reinterpret_cast<HDC>(wParam));
            return 0;
        default:
            return WindowPeer::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace zuv::ui::win32

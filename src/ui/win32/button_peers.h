// Buttons, check boxes and radio buttons: the system's button window. A flat
// button is drawn by the framework (its face, a stock glyph, the caption
// with its Alt letter underlined) and stays a real button for the keyboard
// and for test drivers.
#pragma once

#include "ui/win32/window_peer.h"

namespace zuv::ui::win32 {

class ButtonPeer final : public WindowPeer {
public:
    ButtonPeer(Win32Backend& backend, Control& button);

    void OnCommand(WORD code) override;
    bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
    void Apply(Aspect aspect) override;
};

// A check box or a radio button; the framework keeps the check, so the
// window never checks itself.
class CheckPeer final : public WindowPeer {
public:
    CheckPeer(Win32Backend& backend, Control& control);

    void OnCommand(WORD code) override;

protected:
    void Apply(Aspect aspect) override;
};

// Draws a stock glyph into the square at left, top.
void DrawGlyph(HDC dc, StockGlyph glyph, int left, int top, int size, bool enabled);

}  // namespace zuv::ui::win32

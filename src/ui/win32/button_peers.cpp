/*
 * Ties the system's button windows to Button, CheckBox and RadioButton controls. A click arrives
 * as BN_CLICKED and is dispatched to the control's Click; a changed setting comes back through
 * Apply, which updates, repaints or remakes the window. A flat button is painted in OnDrawItem
 * from the control's current settings, so a repaint is enough to show a new caption colour or
 * glyph.
 */
#include "ui/win32/button_peers.h"

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

constexpr int designGlyphSize = 16;

DWORD ButtonStyle(const Button& button) {
    // Flat is tested first, so a flat default button is owner-drawn and its default role is known
    // to the Button alone.
    const DWORD type = button.Flat() ? BS_OWNERDRAW : button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return type | WS_TABSTOP;
}

// Any kind other than CheckBox is cast to RadioButton, so pass only these two kinds.
bool Checked(const Control& control) {
    return control.Kind() == ControlKind::CheckBox ? static_cast<const CheckBox&>(control).Checked()
                                                   : static_cast<const RadioButton&>(control).Checked();
}

}  // namespace

ButtonPeer::ButtonPeer(Win32Backend& backend, Control& button) : WindowPeer(backend, button) {
    Create("BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0);
}

void ButtonPeer::Apply(Aspect aspect) {
    if (aspect != Aspect::Style) {
        return;
    }
    // A window changes its kind of button only by being made anew. A flat
    // button stays owner-drawn whatever its role or glyph, so a form that
    // moves its default button from page to page keeps its windows (and
    // their focus and tab order).
    const DWORD style = ButtonStyle(static_cast<const Button&>(control_));
    // Only the type bits are compared, since the live window also carries bits such as WS_VISIBLE
    // that ButtonStyle never sets.
    if ((static_cast<DWORD>(GetWindowLongPtrA(window_, GWL_STYLE)) & BS_TYPEMASK) != (style & BS_TYPEMASK)) {
        Recreate("BUTTON", style, 0);
    } else {
        InvalidateRect(window_, nullptr, TRUE);
    }
}

void ButtonPeer::OnCommand(WORD code) {
    if (code == BN_CLICKED) {
        Dispatch([this] { control_.Click(); });
    }
}

bool ButtonPeer::OnDrawItem(const DRAWITEMSTRUCT& item) {
    const auto& button = static_cast<const Button&>(control_);
    const DpiScale& scale = backend_.Scale();
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const bool enabled = (item.itemState & ODS_DISABLED) == 0;
    FillRect(dc, &area, backend_.Brush(button.GetColor()));
    if (pressed) {
        DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
    } else if (focused) {
        DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
    }
    const int shift = pressed ? 1 : 0;
    RECT text = area;
    InflateRect(&text, -scale.ToDevice(4), -scale.ToDevice(2));
    OffsetRect(&text, shift, shift);
    SelectObject(dc, backend_.FontHandle(button.GetFont()));
    RECT measured = text;
    // DT_CALCRECT measures without drawing. Like the drawing call below, it treats & as a prefix,
    // so both agree on the width.
    DrawTextA(dc, button.Caption().c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int textWidth = measured.right - measured.left;
    const int gap = button.Glyph() != StockGlyph::None && !button.Caption().empty() ? scale.ToDevice(4) : 0;
    const int glyphSize = scale.ToDevice(designGlyphSize);
    const int glyphWidth = button.Glyph() != StockGlyph::None ? glyphSize : 0;
    // Glyph, gap and caption are centred as one block. With text from 4 to 96, a glyph of 16, a
    // gap of 4 and a caption of 40, the block starts at 4 + (92 - 60) / 2 = 20 and the caption at
    // 40.
    const int contentLeft = text.left + (text.right - text.left - glyphWidth - gap - textWidth) / 2;
    if (glyphWidth > 0) {
        DrawGlyph(dc, button.Glyph(), contentLeft, text.top + (text.bottom - text.top - glyphSize) / 2, glyphSize,
                  enabled);
    }
    text.left = contentLeft + glyphWidth + gap;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? ResolvedFontColor() : GetSysColor(COLOR_GRAYTEXT));
    DrawTextA(dc, button.Caption().c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (focused) {
        RECT focus = area;
        InflateRect(&focus, -scale.ToDevice(3), -scale.ToDevice(3));
        DrawFocusRect(dc, &focus);
    }
    return true;
}

CheckPeer::CheckPeer(Win32Backend& backend, Control& control) : WindowPeer(backend, control) {
    Create("BUTTON", (control.Kind() == ControlKind::CheckBox ? BS_CHECKBOX : BS_RADIOBUTTON) | WS_TABSTOP, 0);
}

void CheckPeer::Apply(Aspect aspect) {
    if (aspect == Aspect::Checked) {
        // BS_CHECKBOX and BS_RADIOBUTTON do not change their own mark on a click, so the window
        // shows a new state only through this message.
        SendMessageA(window_, BM_SETCHECK, Checked(control_) ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void CheckPeer::OnCommand(WORD code) {
    if (code == BN_CLICKED) {
        Dispatch([this] { control_.Click(); });
    }
}

}  // namespace zuv::ui::win32

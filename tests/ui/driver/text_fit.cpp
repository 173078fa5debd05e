/*
 * Measures the text of a window's visible descendants against the room they give it and writes
 * what does not fit into a report. The windows are collected first; each then goes through a check
 * picked by its window class, which also answers whether the control shows text. Those answers are
 * kept, since controls that show text are next compared with their parent's client area, and a
 * second pass over sibling pairs uses them to decide which overlaps matter.
 */
#include "driver/text_fit.h"

#include <commctrl.h>

#include <algorithm>
#include <map>

#include "driver/window_search.h"

namespace zuv::ui::driver {

namespace {

// The framework's own window classes (src/ui/win32/window_peer.h).
constexpr char labelClass[] = "ZuvLabel";
constexpr char gradientClass[] = "ZuvGradient";

// Case is ignored, as Windows itself does with class names.
bool IsClass(HWND window, const char* name) { return lstrcmpiA(ClassOf(window).c_str(), name) == 0; }

LONG_PTR Style(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

std::string Describe(HWND control) {
    const std::string name = NameOf(control);
    return !name.empty() ? name : ClassOf(control) + " \"" + TextOf(control) + "\"";
}

std::string SizeText(SIZE size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

// GetClientRect sets left and top to zero, so right and bottom already are the width and height.
SIZE ClientSize(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The result may drop below zero for a tiny control; Require then reports the text as not fitting.
SIZE Shrunk(SIZE size, int width, int height) { return {size.cx - width, size.cy - height}; }

// A device context of the control with the control's own font selected.
class ControlFont {
public:
    explicit ControlFont(HWND control) : control_(control), dc_(GetDC(control)) {
        // A null answer to WM_GETFONT means the control draws with the system font, so that one is
        // measured instead.
        auto* font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        old_ = SelectObject(dc_, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    }
    // The old font goes back in before the device context is released. The control's font is not
    // deleted, because it was merely borrowed.
    ~ControlFont() {
        SelectObject(dc_, old_);
        ReleaseDC(control_, dc_);
    }
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;

    // The text's extent as DrawText lays it out; wrapWidth applies with
    // DT_WORDBREAK, and a word longer than it makes the extent wider.
    SIZE Measure(const std::string& text, int wrapWidth, UINT format) const {
        // DT_CALCRECT draws nothing and just resizes the rectangle. With a wrap width of 100, a
        // text 180 wide that breaks into two lines of 16 comes back 32 high; with DT_SINGLELINE
        // the width starts at 0 and grows to the text.
        RECT area{0, 0, wrapWidth, 0};
        DrawTextA(dc_, text.c_str(), -1, &area, format | DT_CALCRECT);
        return {area.right - area.left, area.bottom - area.top};
    }
    int LineHeight() const {
        TEXTMETRICA metrics;
        GetTextMetricsA(dc_, &metrics);
        return metrics.tmHeight;
    }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ old_;
};

// Checks one control at a time and appends its findings to a report it does not own, so the report
// must outlive the checker.
class Checker {
public:
    explicit Checker(FitReport& report) : report_(report) {}

    // True when the control shows text (and so was checked).
    bool Check(HWND control) {
        const std::string text = TextOf(control);
        if (IsClass(control, labelClass)) {
            if (text.empty()) {
                return false;
            }
            Wrapped(control, text, DT_NOPREFIX | DT_EXPANDTABS);
            return true;
        }
        // A button or static control without text counts as showing none: it is neither measured
        // nor counted, and overlapping it matters only when the sibling shows text.
        if (IsClass(control, "Button")) {
            return !text.empty() && CheckButton(control, text);
        }
        if (IsClass(control, "Static")) {
            return !text.empty() && CheckStatic(control, text);
        }
        if (IsClass(control, "Edit")) {
            return CheckEdit(control);
        }
        if (IsClass(control, "ComboBox")) {
            // The drop-down arrow is taken as wide as a vertical scroll bar, and the frame as one
            // edge on each side. With a bar of 17 and edges of 2, a box 120 wide leaves 120 - 17 -
            // 4 = 99 for the text.
            const int edge = GetSystemMetrics(SM_CXEDGE);
            Require(control, "the selection", ControlFont(control).Measure(text, 0, DT_SINGLELINE | DT_NOPREFIX),
                    Shrunk(ClientSize(control), GetSystemMetrics(SM_CXVSCROLL) + 2 * edge, 0));
            return true;
        }
        if (IsClass(control, "ListBox")) {
            return CheckListBox(control);
        }
        if (IsClass(control, WC_LISTVIEWA)) {
            return CheckListView(control);
        }
        return false;
    }

private:
    void Require(HWND control, const std::string& what, SIZE need, SIZE room) {
        // An exact fit passes. One dimension too large is enough for a problem: 80x16 in 80x15 is
        // reported.
        if (need.cx > room.cx || need.cy > room.cy) {
            report_.problems.push_back(Describe(control) + ": " + what + " needs " + SizeText(need) + " but has " +
                                       SizeText(room));
        }
    }

    // The control's text, wrapped at its width, in its client area.
    bool Wrapped(HWND control, const std::string& text, UINT format) {
        // Because the text wraps at the client width, too much of it shows up as too much height;
        // the width fails when a single word is wider than the control.
        const SIZE room = ClientSize(control);
        Require(control, "the text", ControlFont(control).Measure(text, room.cx, format | DT_WORDBREAK), room);
        return true;
    }

    // The caller passes the room, already less what the control draws around its text.
    bool SingleLine(HWND control, const std::string& text, UINT format, SIZE room) {
        Require(control, "the text", ControlFont(control).Measure(text, 0, format | DT_SINGLELINE), room);
        return true;
    }

    bool CheckButton(HWND control, const std::string& text) {
        const SIZE client = ClientSize(control);
        const int edgeX = GetSystemMetrics(SM_CXEDGE);
        const int edgeY = GetSystemMetrics(SM_CYEDGE);
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out and compared whole. The captions below are measured without DT_NOPREFIX, so the & of
        // an access key takes no width: &Save is measured as Save.
        switch (Style(control) & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
            case BS_OWNERDRAW:
                // One edge is taken off on every side: with edges of 2, a 75x23 button leaves
                // 71x19.
                return SingleLine(control, text, 0, Shrunk(client, 2 * edgeX, 2 * edgeY));
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON:
            case BS_3STATE:
            case BS_AUTO3STATE:
                // The box or the dot comes first, then a gap.
                return SingleLine(control, text, 0, Shrunk(client, GetSystemMetrics(SM_CXMENUCHECK) + edgeX, 0));
            case BS_GROUPBOX:
                // The caption sits in the top line of the frame, inset from
                // both ends.
                return SingleLine(control, text, 0, Shrunk(client, 4 * edgeX, 0));
            default:
                // Other button types count as showing no text, so their captions are not measured.
                return false;
        }
    }

    bool CheckStatic(HWND control, const std::string& text) {
        const auto style = Style(control);
        // Without SS_NOPREFIX the control turns & into an underline, and the measurement has to
        // drop it in the same way.
        const UINT prefix = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
        switch (style & SS_TYPEMASK) {
            case SS_LEFT:
            case SS_CENTER:
            case SS_RIGHT:
                return Wrapped(control, text, prefix | DT_EXPANDTABS);
            case SS_SIMPLE:
            case SS_LEFTNOWORDWRAP:
                return SingleLine(control, text, prefix | DT_EXPANDTABS, ClientSize(control));
            default:
                // Other kinds, icons and frames among them, count as showing no text even if the
                // window has some.
                return false;
        }
    }

    // An edit box shows whole lines in its formatting rectangle: at least
    // one, and every line it holds when it cannot scroll.
    bool CheckEdit(HWND control) {
        RECT format{};
        SendMessageA(control, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        const int lineHeight = ControlFont(control).LineHeight();
        const auto style = Style(control);
        int lines = 1;
        // EM_GETLINECOUNT counts wrapped lines too. Three lines of 16 need 48 without a scroll
        // bar, but just 16 with one.
        if ((style & ES_MULTILINE) != 0 && (style & WS_VSCROLL) == 0) {
            lines = std::max(1, static_cast<int>(SendMessageA(control, EM_GETLINECOUNT, 0, 0)));
        }
        // The needed width is 0, so this tests the height of the lines and not their length.
        Require(control, std::to_string(lines) + " line(s)", {0, lines * lineHeight},
                {format.right - format.left, format.bottom - format.top});
        return true;
    }

    bool CheckListBox(HWND control) {
        const ControlFont font(control);
        // The height of item 0 stands for all rows.
        const auto itemHeight = static_cast<int>(SendMessageA(control, LB_GETITEMHEIGHT, 0, 0));
        const SIZE client = ClientSize(control);
        const auto count = static_cast<int>(SendMessageA(control, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes, hence one
            // character more. The second call returns the length without it, and resize cuts it
            // off: Red takes 4, then 3.
            std::string item(static_cast<std::size_t>(SendMessageA(control, LB_GETTEXTLEN, i, 0)) + 1, '\0');
            item.resize(static_cast<std::size_t>(
                SendMessageA(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
            Require(control, "item " + std::to_string(i), font.Measure(item, 0, DT_SINGLELINE | DT_NOPREFIX),
                    {client.cx, itemHeight});
        }
        // Runs for an empty list as well, so a row height too small for the font is found before
        // there are items.
        Require(control, "a line", {0, font.LineHeight()}, {client.cx, itemHeight});
        return true;
    }

    bool CheckListView(HWND control) {
        const ControlFont font(control);
        const auto count = static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            // The item structure is zeroed, so iSubItem is 0 and the first column's text is read,
            // cut to what the buffer holds.
            char buffer[1024] = {};
            LVITEMA item{};
            item.pszText = buffer;
            item.cchTextMax = sizeof buffer;
            SendMessageA(control, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            RECT label{};
            // LVM_GETITEMRECT reads the wanted part from left before it fills the rectangle, so
            // this must be set before each call.
            label.left = LVIR_LABEL;
            SendMessageA(control, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&label));
            const SIZE need = font.Measure(buffer, 0, DT_SINGLELINE | DT_NOPREFIX);
            Require(control, "item " + std::to_string(i), {need.cx, font.LineHeight()},
                    {label.right - label.left, label.bottom - label.top});
        }
        return true;
    }

    FitReport& report_;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM data) {
    // IsWindowVisible also looks at the parents, so controls on a hidden panel are left out.
    // Returning TRUE keeps the enumeration going either way.
    if (IsWindowVisible(window)) {
        reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
    }
    return TRUE;
}

RECT ScreenRect(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

RECT ClientOnScreen(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // Both corners are mapped in one call, as two points, to be comparable with ScreenRect.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

// Shared edges count as inside, so a control may fill its parent completely.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

FitReport CheckTextFits(HWND window) {
    FitReport report;
    std::vector<HWND> controls;
    EnumChildWindows(window, &CollectVisible, reinterpret_cast<LPARAM>(&controls));
    Checker checker(report);
    std::map<HWND, bool> showsText;
    for (HWND control : controls) {
        showsText[control] = checker.Check(control);
        if (showsText[control]) {
            ++report.checked;
            // This is the direct parent, which may be a nested container rather than the top-level
            // window.
            HWND parent = GetParent(control);
            if (!Inside(ScreenRect(control), ClientOnScreen(parent))) {
                report.problems.push_back(Describe(control) + ": reaches out of " + Describe(parent));
            }
        }
    }
    // Text covered by a sibling, or covering one; a backdrop lies below
    // everything by design.
    for (std::size_t i = 0; i < controls.size(); ++i) {
        // Starting at i + 1 takes each pair once and never compares a control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            HWND first = controls[i];
            HWND second = controls[j];
            // Only siblings are compared, since a child lies over its parent anyway.
            if (GetParent(first) != GetParent(second) || (!showsText[first] && !showsText[second]) ||
                IsClass(first, gradientClass) || IsClass(second, gradientClass)) {
                continue;
            }
            RECT overlap;
            const RECT firstRect = ScreenRect(first);
            const RECT secondRect = ScreenRect(second);
            // Rectangles that merely touch do not intersect: one ending at 100 and one starting at
            // 100 pass.
            if (IntersectRect(&overlap, &firstRect, &secondRect)) {
                report.problems.push_back(Describe(first) + " overlaps " + Describe(second));
            }
        }
    }
    return report;
}

}  // namespace zuv::ui::driver

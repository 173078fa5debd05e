/*
 * Connects list, combo box and progress controls of Windows to the framework's own models. Changes
 * in a model arrive as aspects in Apply or Update and are sent to the window as messages; user
 * actions come back through OnNotify or OnCommand and change the model inside Dispatch. Rows are
 * added in model order and without sorting, so a row number serves as the model's index in both
 * directions. The check list also has to mute its own messages through syncing_, as the list view
 * reports changes made by code like those made by the user.
 */
#include "ui/win32/list_peers.h"

#include <commctrl.h>

#include <algorithm>

#include "ui/check_list_box.h"
#include "ui/directory_list.h"
#include "ui/drive_selector.h"
#include "ui/progress_bar.h"
#include "ui/win32/button_peers.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

// In design pixels.
constexpr int folderGlyphSize = 16;
constexpr int indentStep = 10;
// The drop-down part of the drive selector, below its edit part.
constexpr int dropDownHeight = 200;

// A list view with check boxes keeps the check as a state image index, 1 for empty and 2 for
// ticked, stored in bits 12 to 15: 0x1000 and 0x2000.
UINT CheckState(bool checked) { return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1); }

}  // namespace

// --- check list -------------------------------------------------------------

CheckListPeer::CheckListPeer(Win32Backend& backend, Control& list) : WindowPeer(backend, list) {
    Create(WC_LISTVIEWA, LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP,
           WS_EX_CLIENTEDGE);
    // The first argument is the mask of styles to change, the second their new values; naming both
    // styles in each turns them on and leaves others alone.
    SendMessageA(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // Report view shows no items without a column. The width is provisional until FitColumn runs.
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    SendMessageA(window_, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

// Makes the single column as wide as the client area, which excludes a vertical scroll bar, so it
// has to run again whenever that bar may have come or gone.
void CheckListPeer::FitColumn() {
    RECT client;
    GetClientRect(window_, &client);
    SendMessageA(window_, LVM_SETCOLUMNWIDTH, 0, client.right);
}

void CheckListPeer::Refill() {
    const auto& list = static_cast<const CheckListBox&>(control_);
    // New items start unchecked and announce that as a change. Without the flag, OnNotify would
    // take it for a click and clear the model's check marks.
    syncing_ = true;
    SendMessageA(window_, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < list.Count(); ++i) {
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = i;
        // The structure wants a writable pointer, but inserting only reads the text.
        item.pszText = const_cast<char*>(list.Item(i).c_str());
        SendMessageA(window_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The flag must be down before Apply, which ignores Value while it is up; Apply then raises it
    // for its own messages.
    syncing_ = false;
    Apply(Aspect::Value);
    FitColumn();
}

void CheckListPeer::Apply(Aspect aspect) {
    const auto& list = static_cast<const CheckListBox&>(control_);
    if (aspect == Aspect::Items) {
        Refill();
    } else if (aspect == Aspect::Value && !syncing_) {
        syncing_ = true;
        for (int i = 0; i < list.Count(); ++i) {
            LVITEMA item{};
            item.stateMask = LVIS_STATEIMAGEMASK;
            item.state = CheckState(list.Checked(i));
            SendMessageA(window_, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        }
        syncing_ = false;
    } else if (aspect == Aspect::Bounds) {
        FitColumn();
    }
}

// Turns a changed check box into a toggle of the model. Returns true, with a result of 0, only for
// a check box change of a known item; other notifications are left to the caller.
bool CheckListPeer::OnNotify(const NMHDR& header, LRESULT& result) {
    if (header.code != LVN_ITEMCHANGED || syncing_) {
        return false;
    }
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
    auto& list = static_cast<CheckListBox&>(control_);
    // Selection and focus changes arrive under the same code but have no state image bits in the
    // new state, so they are sorted out here.
    if ((change.uChanged & LVIF_STATE) == 0 || (change.uNewState & LVIS_STATEIMAGEMASK) == 0 || change.iItem < 0 ||
        change.iItem >= list.Count()) {
        return false;
    }
    const bool checked = (change.uNewState & LVIS_STATEIMAGEMASK) == CheckState(true);
    // The model can only toggle, so a notification that agrees with it must not reach it, or the
    // mark would flip back.
    if (checked != list.Checked(change.iItem)) {
        const int index = change.iItem;
        Dispatch([&] { Sync([&] { list.ToggleChecked(index); }); });
    }
    result = 0;
    return true;
}

// --- directory list -----------------------------------------------------------

DirectoryListPeer::DirectoryListPeer(Win32Backend& backend, Control& list) : WindowPeer(backend, list) {
    // LBS_HASSTRINGS makes the owner-drawn box keep its own copy of each text; without it the box
    // would store the bare pointer passed to LB_ADDSTRING.
    Create("LISTBOX",
           LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
           WS_EX_CLIENTEDGE);
    FitItemHeight();
}

// The row fits the taller of text and folder, plus a little air: with text 13 high and a glyph
// scaled to 16, it is 16 plus the scaled 2.
void DirectoryListPeer::FitItemHeight() {
    const DpiScale& scale = backend_.Scale();
    const int height = backend_.DeviceTextSize(control_.GetFont(), "Wg", 0).height;
    SendMessageA(window_, LB_SETITEMHEIGHT, 0, std::max(height, scale.ToDevice(folderGlyphSize)) + scale.ToDevice(2));
}

void DirectoryListPeer::Refill() {
    const auto& list = static_cast<const DirectoryList&>(control_);
    // Holding back redraws avoids flicker while the rows are replaced one by one.
    SendMessageA(window_, WM_SETREDRAW, FALSE, 0);
    SendMessageA(window_, LB_RESETCONTENT, 0, 0);
    for (const DirectoryList::Item& item : list.Items()) {
        const auto index = SendMessageA(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.name.c_str()));
        SendMessageA(window_, LB_SETITEMDATA, static_cast<WPARAM>(index), MAKELPARAM(item.indent, item.open ? 1 : 0));
    }
    // An index of -1 leaves no row selected.
    SendMessageA(window_, LB_SETCURSEL, static_cast<WPARAM>(list.ItemIndex()), 0);
    SendMessageA(window_, WM_SETREDRAW, TRUE, 0);
    // Turning redraw on again does not repaint what changed meanwhile, so this asks for it.
    InvalidateRect(window_, nullptr, TRUE);
}

void DirectoryListPeer::Apply(Aspect aspect) {
    if (aspect == Aspect::Items) {
        Refill();
    } else if (aspect == Aspect::Font) {
        FitItemHeight();
    }
}

void DirectoryListPeer::OnCommand(WORD code) {
    if (code == LBN_DBLCLK) {
        const auto index = static_cast<int>(SendMessageA(window_, LB_GETCURSEL, 0, 0));
        // The box answers -1 when no row is selected.
        if (index >= 0) {
            auto& list = static_cast<DirectoryList&>(control_);
            Dispatch([&list, index] { list.OpenItem(index); });
        }
    }
}

bool DirectoryListPeer::OnDrawItem(const DRAWITEMSTRUCT& item) {
    // An empty box that gets the focus asks for item -1; there is no row to draw.
    if (item.itemID == static_cast<UINT>(-1)) {
        return true;
    }
    const auto& list = static_cast<const DirectoryList&>(control_);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    FillRect(dc, &area, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // The box can briefly hold more rows than the model while the two differ; such a row gets its
    // background only.
    if (item.itemID >= list.Items().size()) {
        return true;
    }
    const DirectoryList::Item& entry = list.Items()[item.itemID];
    const DpiScale& scale = backend_.Scale();
    const int glyphSize = scale.ToDevice(folderGlyphSize);
    // Indent 2 puts the folder 2 + 2 * 10 = 22 design pixels from the edge. The sum is scaled as
    // one value, so rounding errors do not add up.
    const int left = area.left + scale.ToDevice(2 + entry.indent * indentStep);
    // Centred in the row: a glyph 16 high in a row of 18 starts 1 pixel down.
    DrawGlyph(dc, StockGlyph::Folder, left, area.top + (area.bottom - area.top - glyphSize) / 2, glyphSize, true);
    RECT text = area;
    text.left = left + glyphSize + scale.ToDevice(4);
    SelectObject(dc, backend_.FontHandle(list.GetFont()));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ResolvedFontColor());
    DrawTextA(dc, entry.name.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if ((item.itemState & ODS_FOCUS) != 0) {
        // Drawn last, since the background fill and text would otherwise cover it.
        DrawFocusRect(dc, &area);
    }
    return true;
}

// --- drive selector --------------------------------------------------------------

DriveSelectorPeer::DriveSelectorPeer(Win32Backend& backend, Control& selector) : WindowPeer(backend, selector) {
    Create("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0);
}

void DriveSelectorPeer::Refill() {
    const auto& selector = static_cast<const DriveSelector&>(control_);
    SendMessageA(window_, CB_RESETCONTENT, 0, 0);
    for (char drive : selector.Drives()) {
        const std::string item = std::string(1, drive) + ":";
        SendMessageA(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    // If the current drive is not listed, find returns npos, which the combo box reads as -1 and
    // clears its selection.
    SendMessageA(window_, CB_SETCURSEL, selector.Drives().find(selector.Drive()), 0);
}

// Overrides Update and not just Apply, because the general handling of bounds would give the combo
// box the wrong height. Aspects not handled here go on to the base class.
void DriveSelectorPeer::Update(Aspect aspect) {
    const auto& selector = static_cast<const DriveSelector&>(control_);
    if (aspect == Aspect::Bounds) {
        const Rect bounds = DeviceBounds();
        // The height of a combo box window includes its opened list: an edit part 21 high needs 21
        // plus the scaled 200, or the list would have no room to open.
        SetWindowPos(window_, nullptr, bounds.left, bounds.top, bounds.width,
                     bounds.height + backend_.Scale().ToDevice(dropDownHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (aspect == Aspect::Items) {
        Refill();
    } else if (aspect == Aspect::Value) {
        SendMessageA(window_, CB_SETCURSEL, selector.Drives().find(selector.Drive()), 0);
    } else {
        WindowPeer::Update(aspect);
    }
}

void DriveSelectorPeer::OnCommand(WORD code) {
    // Windows sends this code only for the user's choice, not for CB_SETCURSEL, so Update does not
    // come back here.
    if (code != CBN_SELCHANGE) {
        return;
    }
    auto& selector = static_cast<DriveSelector&>(control_);
    const auto index = SendMessageA(window_, CB_GETCURSEL, 0, 0);
    if (index >= 0 && static_cast<std::size_t>(index) < selector.Drives().size()) {
        const char drive = selector.Drives()[static_cast<std::size_t>(index)];
        Dispatch([&selector, drive] { selector.SetDrive(drive); });
    }
}

// --- progress bar -------------------------------------------------------------------

ProgressPeer::ProgressPeer(Win32Backend& backend, Control& bar) : WindowPeer(backend, bar) {
    Create(PROGRESS_CLASSA, 0, 0);
}

void ProgressPeer::Apply(Aspect aspect) {
    if (aspect == Aspect::Value) {
        const auto& bar = static_cast<const ProgressBar&>(control_);
        // The range goes first, because the bar clamps a position to the range it has at that
        // moment.
        SendMessageA(window_, PBM_SETRANGE32, static_cast<WPARAM>(bar.Min()), bar.Max());
        SendMessageA(window_, PBM_SETPOS, static_cast<WPARAM>(bar.Position()), 0);
    }
}

}  // namespace zuv::ui::win32

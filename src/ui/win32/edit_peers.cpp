/*
 * Keeps the text of edit windows and of their controls in step. Typing raises EN_CHANGE, and
 * OnCommand reads the whole text and stores it in the control inside Sync. In the other direction
 * a memo is refilled when its items change, with syncing_ set so that neither direction sets off
 * the other. A memo's window is also subclassed to correct its answer about dialog keys.
 */
#include "ui/win32/edit_peers.h"

#include <commctrl.h>

#include "sys/throw_probe.h"
#include "ui/edit.h"
#include "ui/memo.h"
#include "ui/win32/callback_guard.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

constexpr DWORD memoBaseStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;

DWORD MemoStyle(const Memo& memo) {
    DWORD style = memoBaseStyle;
    if (!memo.WordWrap()) {
        // A multi-line edit control wraps its lines unless it has this style.
        style |= ES_AUTOHSCROLL;
    }
    if (memo.ReadOnly()) {
        style |= ES_READONLY;
    }
    if (memo.GetScrollBars() == ScrollBars::Vertical || memo.GetScrollBars() == ScrollBars::Both) {
        style |= WS_VSCROLL;
    }
    if (memo.GetScrollBars() == ScrollBars::Horizontal || memo.GetScrollBars() == ScrollBars::Both) {
        style |= WS_HSCROLL;
    }
    return style;
}

}  // namespace

std::string WindowText(HWND window) {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    // The buffer has one extra character for the terminator, and the result is cut to the count
    // really copied: "abc" takes 4 characters and is resized to 3.
    text.resize(static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

EditPeer::EditPeer(Win32Backend& backend, Control& edit) : WindowPeer(backend, edit) {
    Create("EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE);
}

void EditPeer::OnCommand(WORD code) {
    if (code == EN_CHANGE && !syncing_) {
        std::string text = WindowText(window_);
        auto& edit = static_cast<Edit&>(control_);
        Dispatch([&] { Sync([&] { edit.SetText(std::move(text)); }); });
    }
}

MemoPeer::MemoPeer(Win32Backend& backend, Control& memo) : WindowPeer(backend, memo) {
    Create("EDIT", memoBaseStyle, WS_EX_CLIENTEDGE);
    LeaveDialogKeys();
}

void MemoPeer::LeaveDialogKeys() { SetWindowSubclass(window_, &MemoPeer::SubclassProc, 1, 0); }

// A multi-line edit box asks for every key, so the dialog keys would reach
// it, and it would pass Tab and Esc on to its parent window as if that were
// a dialog: Tab would stay in the memo and Esc would close the page's
// window.
LRESULT CALLBACK MemoPeer::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR) {
    try {
        sys::ThrowProbe("subclass");
        LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        if (message == WM_GETDLGCODE && (GetWindowLongPtrA(window, GWL_STYLE) & ES_READONLY) != 0) {
            // Only this bit is cleared from the system's answer; the others, such as the wish for
            // arrow keys, stay. The style is read from the window at each query, so an editable
            // memo keeps all its keys.
            result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
        }
        return result;
    } catch (...) {
        KeepEscapedException();
        return 0;
    }
}

void MemoPeer::Apply(Aspect aspect) {
    const auto& memo = static_cast<const Memo&>(control_);
    if (aspect == Aspect::Style) {
        // Wrapping is fixed when an edit window is created, so a style change makes a new window.
        // The subclass belonged to the old one and must be installed again afterwards.
        Recreate("EDIT", MemoStyle(memo), memo.Border() ? WS_EX_CLIENTEDGE : 0);
        LeaveDialogKeys();
    } else if (aspect == Aspect::Items && !syncing_) {
        // Text that came from the window is not written back, since setting it would move the
        // caret to the start while the user types.
        Refill();
    }
}

void MemoPeer::Refill() {
    syncing_ = true;
    SetWindowTextA(window_, static_cast<const Memo&>(control_).Text().c_str());
    syncing_ = false;
}

void MemoPeer::OnCommand(WORD code) {
    if (code == EN_CHANGE && !syncing_) {
        const std::string text = WindowText(window_);
        auto& memo = static_cast<Memo&>(control_);
        Dispatch([&] { Sync([&] { memo.SetText(text); }); });
    }
}

}  // namespace zuv::ui::win32

#include "ui/win32/edit_peers.h"

#include "ui/edit.h"
#include "ui/memo.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

constexpr DWORD memoBaseStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_TABSTOP;

DWORD MemoStyle(const Memo& memo) {
    DWORD style = memoBaseStyle;
    if (!memo.WordWrap()) {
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
}

void MemoPeer::Apply(Aspect aspect) {
    const auto& memo = static_cast<const Memo&>(control_);
    if (aspect == Aspect::Style) {
        Recreate("EDIT", MemoStyle(memo), memo.Border() ? WS_EX_CLIENTEDGE : 0);
    } else if (aspect == Aspect::Items && !syncing_) {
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

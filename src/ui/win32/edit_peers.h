// Edit boxes: the one-line edit and the memo, both the system's edit
// control. What the user types is stored in the control as it changes.
#pragma once

#include "ui/win32/window_peer.h"

namespace zuv::ui::win32 {

class EditPeer final : public WindowPeer {
public:
    EditPeer(Win32Backend& backend, Control& edit);

    void OnCommand(WORD code) override;
};

// A read-only memo leaves Tab, Enter and Esc to the dialog keys, as any
// other control does, instead of taking every key as an edit box does.
class MemoPeer final : public WindowPeer {
public:
    MemoPeer(Win32Backend& backend, Control& memo);
    void OnCommand(WORD code) override;

protected:
    void Apply(Aspect aspect) override;
    void Refill() override;

private:
    void LeaveDialogKeys();
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR data);
};

// The text of a window, whatever its length.
std::string WindowText(HWND window);

}  // namespace zuv::ui::win32

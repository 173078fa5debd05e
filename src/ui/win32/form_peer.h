// The top-level window of a form: its frame styles, the close box, moves and
// resizes made by the window system, and the dialog manager's questions
// (the default button for Enter, the cancel button for Esc).
#pragma once

#include "ui/form.h"
#include "ui/win32/window_peer.h"

namespace zuv::ui::win32 {

class FormPeer final : public WindowPeer {
public:
    FormPeer(Win32Backend& backend, Form& form);

    void Update(Aspect aspect) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    Form& GetForm() const { return static_cast<Form&>(control_); }
    void ApplyBounds();
    void ApplyFrame();
    void StoreWindowSystemBounds();
    // The click of a control the dialog manager names only by its id.
    void PressById(int id);

    bool applying_ = false;
};

}  // namespace zuv::ui::win32

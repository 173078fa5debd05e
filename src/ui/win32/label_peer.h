// Labels and shadow labels, drawn by the framework in a window of its own
// class whose window text is the caption.
#pragma once

#include "ui/win32/window_peer.h"

namespace zuv::ui::win32 {

class LabelPeer final : public WindowPeer {
public:
    LabelPeer(Win32Backend& backend, Control& label);

protected:
    void Apply(Aspect aspect) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);
};

}  // namespace zuv::ui::win32

// Labels and shadow labels, drawn by the framework in a window of its own
// class whose window text is the caption.
#pragma once

#include "ui/win32/painted_peer.h"

namespace zuv::ui::win32 {

class LabelPeer final : public PaintedPeer {
public:
    LabelPeer(Win32Backend& backend, Control& label);

protected:
    void Apply(Aspect aspect) override;

private:
    void Paint(HDC dc) override;
};

}  // namespace zuv::ui::win32

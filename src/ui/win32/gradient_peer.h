// The gradient fill: its bands painted into an off-screen bitmap, which is
// copied to the window in one piece (after realizing a palette of the band
// colours on palette displays). It always lies below its siblings, as the
// backdrop it is (see WindowPeer::Create).
#pragma once

#include "ui/win32/painted_peer.h"

namespace zuv::ui::win32 {

class GradientPeer final : public PaintedPeer {
public:
    GradientPeer(Win32Backend& backend, Control& fill);
    ~GradientPeer() override;

protected:
    void Apply(Aspect aspect) override;

private:
    void Paint(HDC dc) override;
    void Forget();

    HBITMAP bitmap_ = nullptr;
    HPALETTE palette_ = nullptr;
};

}  // namespace zuv::ui::win32

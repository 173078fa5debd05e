// Picture views and animated picture views: the picture decoded by GDI+ (or
// a system icon), drawn unscaled from the top left corner at the size its
// header gives; an animated view steps through a GIF's frames on a window
// timer, looping. On a screen of more dots per inch, a picture is drawn at
// its size there (Win32Backend::DevicePictureSize).
#pragma once

#include <memory>

#include "ui/win32/gdiplus_image.h"
#include "ui/win32/painted_peer.h"

namespace zuv::ui::win32 {

class PicturePeer final : public PaintedPeer {
public:
    PicturePeer(Win32Backend& backend, Control& view);

protected:
    void Apply(Aspect aspect) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc) override;
    void ScheduleNextFrame();

    std::unique_ptr<GdiplusImage> image_;
    int frame_ = 0;
};

}  // namespace zuv::ui::win32

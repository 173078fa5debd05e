/*
 * Shows a still or animated picture in a child window. Apply decodes new bytes into image_ and
 * restarts the animation; Paint draws the background, then a stock icon or the frame that frame_
 * names. Each timer tick only advances frame_, invalidates the window and sets the timer for the
 * next frame, so decoding state changes only when painting.
 */
#include "ui/win32/picture_peer.h"

#include "ui/picture_view.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

namespace {

constexpr UINT_PTR frameTimer = 1;
// A GIF frame without a usable delay shows this long, as browsers do.
constexpr int defaultFrameDelay = 100;  // milliseconds

// Falls back to the system's application icon when the program has no icon resource 1.
HICON StockIconHandle(StockIcon icon) {
    LPCSTR system = IDI_APPLICATION;
    switch (icon) {
        case StockIcon::Program:
            // The program's first icon resource, as Explorer shows it.
            if (HICON own = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1))) return own;
            break;
        case StockIcon::Application:
            break;
        case StockIcon::Information:
            system = IDI_INFORMATION;
            break;
        case StockIcon::Question:
            system = IDI_QUESTION;
            break;
        case StockIcon::Warning:
            system = IDI_WARNING;
            break;
        case StockIcon::Error:
            system = IDI_ERROR;
            break;
    }
    return LoadIconA(nullptr, system);
}

bool Animating(const Control& view) {
    return view.Kind() == ControlKind::AnimatedPictureView && static_cast<const AnimatedPictureView&>(view).Animating();
}

}  // namespace

PicturePeer::PicturePeer(Win32Backend& backend, Control& view) : PaintedPeer(backend, view) {
    Create(pictureClass, 0, 0);
}

void PicturePeer::Apply(Aspect aspect) {
    const auto& view = static_cast<const PictureView&>(control_);
    if (aspect == Aspect::Picture) {
        const Picture& picture = view.GetPicture();
        // A picture without bytes, such as one with only a stock icon, leaves image_ null, which
        // Paint and the timer check.
        image_ = picture.bytes ? std::make_unique<GdiplusImage>(*picture.bytes) : nullptr;
        frame_ = 0;
    }
    if (aspect == Aspect::Style || aspect == Aspect::Picture) {
        // Stop first: ScheduleNextFrame may return without setting a timer, and the previous
        // picture's would then go on ticking.
        KillTimer(window_, frameTimer);
        if (Animating(view)) {
            ScheduleNextFrame();
        }
        InvalidateRect(window_, nullptr, TRUE);
    }
}

void PicturePeer::ScheduleNextFrame() {
    const std::vector<int>& delays = static_cast<const PictureView&>(control_).GetPicture().frameDelays;
    if (!image_ || image_->FrameCount() < 2 || delays.empty()) {
        return;
    }
    const int delay = delays[static_cast<std::size_t>(frame_) % delays.size()];
    // Setting the same id replaces the running timer, so each frame gets its own delay. A delay of
    // 10 or less becomes 100; 11 stays 11.
    SetTimer(window_, frameTimer, static_cast<UINT>(delay > 10 ? delay : defaultFrameDelay), nullptr);
}

void PicturePeer::Paint(HDC dc) {
    const auto& view = static_cast<const PictureView&>(control_);
    if (view.Transparent()) {
        PaintTransparentBackground(dc);
    } else {
        FillBackground(dc);
    }
    const Picture& picture = view.GetPicture();
    const Size shown = backend_.DevicePictureSize(picture);
    if (picture.stockIcon) {
        DrawIconEx(dc, 0, 0, StockIconHandle(*picture.stockIcon), shown.width, shown.height, 0, nullptr, DI_NORMAL);
    } else if (image_) {
        image_->SelectFrame(frame_);
        image_->Draw(dc, 0, 0, shown.width, shown.height, view.Transparent() && picture.format == PictureFormat::Bitmap);
    }
}

LRESULT PicturePeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER:
            if (wParam == frameTimer && image_) {
                // Wraps to the first frame: with 3 frames, 2 is followed by 0.
                frame_ = (frame_ + 1) % image_->FrameCount();
                // No erase is needed, since Paint fills the background itself.
                InvalidateRect(window_, nullptr, FALSE);
                ScheduleNextFrame();
                return 0;
            }
            break;
        default:
            break;
    }
    return PaintedPeer::HandleMessage(message, wParam, lParam);
}

}  // namespace zuv::ui::win32

/*
 * Loads pictures into a view and sizes the view to them when auto-sizing is on. Loading decodes
 * the file before SetPicture is called, so a bad file leaves the current picture in place.
 */
#include "ui/picture_view.h"

#include "ui/application.h"
#include "ui/file_reading.h"

namespace zuv::ui {

PictureView::PictureView(Container& parent, std::string name)
    : PictureView(parent, std::move(name), ControlKind::PictureView) {}

PictureView::PictureView(Container& parent, std::string name, ControlKind kind)
    : Control(parent, std::move(name), kind) {}

void PictureView::LoadFromFile(const std::string& path) {
    const PictureFormat format = FormatOfExtension(path);
    SetPicture(DecodePicture(ReadWholeFile(App().Files(), path), format));
}

void PictureView::LoadStockIcon(StockIcon icon) {
    Picture picture;
    // The format stays None; stockIcon alone keeps the picture from counting as empty.
    picture.size = StockIconSize;
    picture.stockIcon = icon;
    SetPicture(std::move(picture));
}

void PictureView::SetPicture(Picture picture) {
    Picture previous = std::move(picture_);
    picture_ = std::move(picture);
    try {
        Changed(Aspect::Picture);
    } catch (...) {
        // If Changed throws, the old picture returns and is announced again before the error goes
        // on to the caller; the bounds have not been touched yet.
        picture_ = std::move(previous);
        Changed(Aspect::Picture);
        throw;
    }
    FitToPicture();
}

void PictureView::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    FitToPicture();
}

void PictureView::FitToPicture() {
    // With no picture there is nothing to fit, so the bounds stay.
    if (autoSize_ && !picture_.Empty()) {
        const Size size = App().GetBackend().PictureSize(picture_);
        SetBounds(Left(), Top(), size.width, size.height);
    }
}

AnimatedPictureView::AnimatedPictureView(Container& parent, std::string name)
    : PictureView(parent, std::move(name), ControlKind::AnimatedPictureView) {
    SetAutoSize(true);
}

void AnimatedPictureView::LoadFromFile(const std::string& path) {
    // Decodes as GIF whatever the extension; animation starts only once the picture has been
    // accepted.
    SetPicture(DecodePicture(ReadWholeFile(App().Files(), path), PictureFormat::Gif));
    SetAnimating(true);
}

}  // namespace zuv::ui

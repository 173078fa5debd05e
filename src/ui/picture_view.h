// Picture views. PictureView shows a bitmap, icon, metafile or GIF (its
// first frame) loaded from a file, or a system icon, unscaled from its top
// left corner; sized to its picture or fixed. AnimatedPictureView loads a
// GIF, takes the image's size and plays its frames in a loop.
#pragma once

#include <string>

#include "ui/control.h"
#include "ui/picture_format.h"

namespace zuv::ui {

class PictureView : public Control {
public:
    PictureView(Container& parent, std::string name);

    // The format follows the extension. On failure (EFOpenError,
    // EInvalidGraphic) the view keeps its picture.
    virtual void LoadFromFile(const std::string& path);
    void LoadStockIcon(StockIcon icon);
    void Clear() { SetPicture(Picture{}); }
    const Picture& GetPicture() const { return picture_; }

    // Sized to the picture whenever one is loaded, as large as the screen
    // shows it (Backend::PictureSize).
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    // A bitmap's bottom-left pixel colour lets the background through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { ChangeSetting(transparent_, transparent); }

protected:
    PictureView(Container& parent, std::string name, ControlKind kind);
    void SetPicture(Picture picture);

private:
    void FitToPicture();

    Picture picture_;
    bool autoSize_ = false;
    bool transparent_ = false;
};

class AnimatedPictureView : public PictureView {
public:
    AnimatedPictureView(Container& parent, std::string name);

    // A GIF, whatever the file's extension; starts animating.
    void LoadFromFile(const std::string& path) override;
    bool Animating() const { return animating_; }
    void SetAnimating(bool animating) { ChangeSetting(animating_, animating); }

private:
    bool animating_ = false;
};

}  // namespace zuv::ui

/*
 * Hands encoded pictures to GDI+ through its flat functions and draws them on a device context.
 * The session has to start GDI+ before the first image is made and outlast the last one. An image
 * copies its bytes into a stream, decodes from there and counts its frames; SelectFrame then sets
 * the frame that the next Draw shows.
 */
#include "ui/win32/gdiplus_image.h"

#include <objidl.h>
#include <gdiplus.h>

#include <cstring>

#include "ui/picture_format.h"

namespace zuv::ui::win32 {

namespace {

using namespace Gdiplus;

// The time dimension of animated images.
constexpr GUID frameDimensionTime = {0x6aedbd6d, 0x3fb5, 0x418a, {0x83, 0xa6, 0x7f, 0x45, 0x22, 0x9d, 0xc8, 0x72}};

}  // namespace

GdiplusSession::GdiplusSession() {
    GdiplusStartupInput input;
    GdiplusStartup(&token_, &input, nullptr);
}

GdiplusSession::~GdiplusSession() {
    // The token keeps its initial 0 when startup did not fill it in, and then there is nothing to
    // shut down.
    if (token_ != 0) {
        GdiplusShutdown(token_);
    }
}

GdiplusImage::GdiplusImage(const std::vector<std::uint8_t>& bytes) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (memory == nullptr) {
        throw EInvalidGraphic("Not enough memory for the picture");
    }
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    // TRUE makes the stream own the memory and free it on its last release, so only this failure
    // path frees it by hand.
    if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream_))) {
        GlobalFree(memory);
        throw EInvalidGraphic("Not enough memory for the picture");
    }
    if (DllExports::GdipLoadImageFromStream(stream_, &image_) != Ok || image_ == nullptr) {
        // A constructor that throws gets no destructor call, so the stream is released here.
        stream_->Release();
        throw EInvalidGraphic("The picture cannot be decoded");
    }
    UINT frames = 0;
    // A still picture keeps the count of 1, which also turns SelectFrame into a no-op.
    if (DllExports::GdipImageGetFrameCount(image_, &frameDimensionTime, &frames) == Ok && frames > 1) {
        frameCount_ = static_cast<int>(frames);
    }
}

GdiplusImage::~GdiplusImage() {
    // The image goes first, as it may read from the stream until it is disposed of.
    DllExports::GdipDisposeImage(image_);
    stream_->Release();
}

void GdiplusImage::SelectFrame(int index) {
    if (frameCount_ > 1) {
        DllExports::GdipImageSelectActiveFrame(image_, &frameDimensionTime, static_cast<UINT>(index));
    }
}

void GdiplusImage::Draw(HDC dc, int left, int top, int width, int height, bool transparentColor) const {
    GpGraphics* graphics = nullptr;
    if (DllExports::GdipCreateFromHDC(dc, &graphics) != Ok) {
        return;
    }
    GpImageAttributes* attributes = nullptr;
    UINT imageWidth = 0;
    UINT imageHeight = 0;
    DllExports::GdipGetImageWidth(image_, &imageWidth);
    DllExports::GdipGetImageHeight(image_, &imageHeight);
    ARGB corner = 0;
    // The attributes are created last, so they exist only when this branch is taken and disposes
    // of them. If the pixel cannot be read, the picture is drawn without transparency.
    if (transparentColor && imageHeight > 0 &&
        DllExports::GdipBitmapGetPixel(static_cast<GpBitmap*>(image_), 0, static_cast<INT>(imageHeight) - 1,
                                       &corner) == Ok &&
        DllExports::GdipCreateImageAttributes(&attributes) == Ok) {
        // The low and high keys are the same, so only pixels of exactly the corner's colour drop
        // out.
        DllExports::GdipSetImageAttributesColorKeys(attributes, ColorAdjustTypeDefault, TRUE, corner, corner);
        DllExports::GdipDrawImageRectRectI(graphics, image_, left, top, width, height, 0, 0,
                                           static_cast<INT>(imageWidth), static_cast<INT>(imageHeight), UnitPixel,
                                           attributes, nullptr, nullptr);
        DllExports::GdipDisposeImageAttributes(attributes);
    } else {
        DllExports::GdipDrawImageRectI(graphics, image_, left, top, width, height);
    }
    DllExports::GdipDeleteGraphics(graphics);
}

}  // namespace zuv::ui::win32

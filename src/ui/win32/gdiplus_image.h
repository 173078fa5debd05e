// Pictures decoded by GDI+ from a file's bytes: bitmaps, icons, metafiles
// and every frame of an animated GIF.
#pragma once

#include "sys/win32/windows_api.h"
#include <objidl.h>

#include <cstdint>
#include <vector>

namespace Gdiplus {
class GpImage;
}

namespace zuv::ui::win32 {

// GDI+ for the life of the backend.
class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

class GdiplusImage {
public:
    // EInvalidGraphic when GDI+ cannot decode the bytes.
    explicit GdiplusImage(const std::vector<std::uint8_t>& bytes);
    ~GdiplusImage();
    GdiplusImage(const GdiplusImage&) = delete;
    GdiplusImage& operator=(const GdiplusImage&) = delete;

    int FrameCount() const { return frameCount_; }
    void SelectFrame(int index);
    // Draws the picture into the rectangle; with a transparent colour, the
    // bitmap's bottom-left pixel colour lets the background through.
    void Draw(HDC dc, int left, int top, int width, int height, bool transparentColor) const;

private:
    IStream* stream_ = nullptr;  // GDI+ reads from it for as long as the image lives
    Gdiplus::GpImage* image_ = nullptr;
    int frameCount_ = 1;
};

}  // namespace zuv::ui::win32

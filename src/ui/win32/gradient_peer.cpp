/*
 * Paints a vertical run of colour bands and keeps the result for later paints. The first Paint
 * after a change computes the bands for the current client height, fills a bitmap with them and
 * copies it to the window; further paints only copy. Apply discards the bitmap and palette through
 * Forget when style or bounds change, and the null handles tell Paint to build them again.
 */
#include "ui/win32/gradient_peer.h"

#include <vector>

#include "ui/gradient_fill.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::win32 {

GradientPeer::GradientPeer(Win32Backend& backend, Control& fill) : PaintedPeer(backend, fill) {
    Create(gradientClass, 0, 0);
    // Only the stacking order changes here; the flags keep position, size and activation as they
    // are.
    SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

GradientPeer::~GradientPeer() { Forget(); }

// Resetting the handles to null makes a second call harmless and is what Paint tests before it
// rebuilds.
void GradientPeer::Forget() {
    if (bitmap_ != nullptr) {
        DeleteObject(bitmap_);
        bitmap_ = nullptr;
    }
    if (palette_ != nullptr) {
        DeleteObject(palette_);
        palette_ = nullptr;
    }
}

void GradientPeer::Apply(Aspect aspect) {
    if (aspect == Aspect::Style || aspect == Aspect::Bounds) {
        Forget();
        // No background erase is needed, since Paint covers the whole client area; skipping it
        // avoids flicker.
        InvalidateRect(window_, nullptr, FALSE);
    }
    if (aspect == Aspect::Visible || aspect == Aspect::Bounds) {
        SetWindowPos(window_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void GradientPeer::Paint(HDC dc) {
    const auto& fill = static_cast<const GradientFill&>(control_);
    // The bands divide the rows the screen has, not the design's.
    RECT client;
    // A client rectangle starts at 0, 0, so right and bottom are the width and height.
    GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    const std::vector<GradientBand> bands = GradientBands(height, backend_.ResolveColor(fill.FromColor()),
                                                          backend_.ResolveColor(fill.ToColor()), fill.Steps());
    const bool paletteDisplay = (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0;
    if (paletteDisplay && palette_ == nullptr) {
        // LOGPALETTE already contains one entry, so the buffer has room for one more than needed:
        // 64 bands take 8 + 64 * 4 = 264 bytes.
        std::vector<BYTE> storage(sizeof(LOGPALETTE) + bands.size() * sizeof(PALETTEENTRY));
        auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
        logical->palVersion = 0x300;
        logical->palNumEntries = static_cast<WORD>(bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            logical->palPalEntry[i] = {static_cast<BYTE>(RedOf(bands[i].color)), static_cast<BYTE>(GreenOf(bands[i].color)),
                                       static_cast<BYTE>(BlueOf(bands[i].color)), 0};
        }
        palette_ = CreatePalette(logical);
    }
    HPALETTE oldPalette = nullptr;
    if (palette_ != nullptr) {
        // The palette has to be selected and realized before the copy below, which maps its
        // colours through it.
        oldPalette = SelectPalette(dc, palette_, FALSE);
        RealizePalette(dc);
    }
    HDC memory = CreateCompatibleDC(dc);
    if (bitmap_ == nullptr) {
        // The bitmap is made to match the target, not the new memory context, which starts with a
        // monochrome bitmap and would yield another one.
        bitmap_ = CreateCompatibleBitmap(dc, width, height);
        HGDIOBJ old = SelectObject(memory, bitmap_);
        for (const GradientBand& band : bands) {
            if (band.bottom > band.top) {
                const RECT rows{0, band.top, width, band.bottom};
                HBRUSH brush = CreateSolidBrush(paletteDisplay ? PALETTERGB(RedOf(band.color), GreenOf(band.color),
                                                                             BlueOf(band.color))
                                                               : band.color);
                FillRect(memory, &rows, brush);
                DeleteObject(brush);
            }
        }
        // The bitmap must leave the memory context before that is deleted, and so that a later
        // paint can select it again.
        SelectObject(memory, old);
    }
    HGDIOBJ old = SelectObject(memory, bitmap_);
    BitBlt(dc, 0, 0, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
    if (oldPalette != nullptr) {
        SelectPalette(dc, oldPalette, FALSE);
    }
}

}  // namespace zuv::ui::win32

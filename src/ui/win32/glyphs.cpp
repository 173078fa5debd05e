// The small pictures of flat buttons, drawn with lines and polygons so they
// need no resource.
#include <vector>

#include "ui/win32/button_peers.h"

namespace zuv::ui::win32 {

namespace {

constexpr COLORREF green = RGB(0, 128, 0);
constexpr COLORREF red = RGB(192, 0, 0);
constexpr COLORREF navy = RGB(0, 0, 128);
constexpr COLORREF folderYellow = RGB(224, 192, 64);

// Points given on a 16 x 16 grid, scaled to size.
void Polygon16(HDC dc, std::initializer_list<POINT> points, int left, int top, int size, COLORREF color) {
    // The caller gives corners in drawing order; Polygon joins the last one to the first by
    // itself.
    std::vector<POINT> placed;
    for (POINT point : points) {
        // Multiplying before dividing keeps the precision: at size 24, x = 15 gives 360 / 16 = 22,
        // while 24 / 16 taken first would shrink the scale to 1.
        placed.push_back({left + point.x * size / 16, top + point.y * size / 16});
    }
    HBRUSH brush = CreateSolidBrush(color);
    // Polygon draws its outline with the selected pen, so a pen of the fill colour avoids a black
    // border.
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    Polygon(dc, placed.data(), static_cast<int>(placed.size()));
    // The old objects go back first, because a brush or pen must not be deleted while a device
    // context has it selected.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

}  // namespace

// Draws into a square of the given size at left, top and leaves the rest of the background alone.
// A disabled glyph keeps its shape, but each of its parts takes the system's grey text colour.
void DrawGlyph(HDC dc, StockGlyph glyph, int left, int top, int size, bool enabled) {
    auto color = [enabled](COLORREF wanted) { return enabled ? wanted : GetSysColor(COLOR_GRAYTEXT); };
    switch (glyph) {
        case StockGlyph::None:
            break;
        case StockGlyph::Check:
            Polygon16(dc, {{1, 8}, {4, 5}, {7, 8}, {13, 2}, {15, 4}, {7, 13}}, left, top, size, color(green));
            break;
        case StockGlyph::Cross:
            Polygon16(dc, {{2, 4}, {4, 2}, {8, 6}, {12, 2}, {14, 4}, {10, 8}, {14, 12}, {12, 14}, {8, 10}, {4, 14},
                           {2, 12}, {6, 8}},
                      left, top, size, color(red));
            break;
        case StockGlyph::ArrowLeft:
            Polygon16(dc, {{1, 8}, {8, 1}, {8, 5}, {15, 5}, {15, 11}, {8, 11}, {8, 15}}, left, top, size, color(navy));
            break;
        case StockGlyph::ArrowRight:
            Polygon16(dc, {{15, 8}, {8, 1}, {8, 5}, {1, 5}, {1, 11}, {8, 11}, {8, 15}}, left, top, size, color(navy));
            break;
        case StockGlyph::Install:
            Polygon16(dc, {{5, 1}, {11, 1}, {11, 7}, {15, 7}, {8, 14}, {1, 7}, {5, 7}}, left, top, size, color(green));
            // The bar starts at row 14, where the arrow's tip ends, and is drawn second so that it
            // covers the tip.
            Polygon16(dc, {{1, 14}, {15, 14}, {15, 15}, {1, 15}}, left, top, size, color(navy));
            break;
        case StockGlyph::Folder:
            Polygon16(dc, {{1, 3}, {6, 3}, {7, 5}, {15, 5}, {15, 14}, {1, 14}}, left, top, size, color(folderYellow));
            break;
    }
}

}  // namespace zuv::ui::win32

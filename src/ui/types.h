// Plain values of the form framework: colours, fonts, sizes and the settings
// the widgets take. Shared by the widgets and both backends.
#pragma once

#include <cstdint>
#include <string>

#include "ui/user_prompts.h"

namespace zuv::ui {

// A Windows colour value: 0x00BBGGRR, or a system colour index with the top
// bit set, which is resolved to its current RGB value when painted.
using Color = std::uint32_t;

namespace colors {
constexpr Color SystemBit = 0x80000000u;
constexpr Color System(int index) { return SystemBit | static_cast<Color>(index); }

constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
constexpr Color Red = 0x0000FF;
constexpr Color Green = 0x008000;
constexpr Color Blue = 0xFF0000;
constexpr Color Navy = 0x800000;
constexpr Color Gray = 0x808080;
constexpr Color Silver = 0xC0C0C0;
constexpr Color Yellow = 0x00FFFF;

// The system colours the forms use (Windows' COLOR_... indexes).
constexpr Color Window = System(5);
constexpr Color WindowText = System(8);
constexpr Color Highlight = System(13);
constexpr Color HighlightText = System(14);
constexpr Color BtnFace = System(15);
constexpr Color BtnShadow = System(16);
constexpr Color GrayText = System(17);
constexpr Color BtnText = System(18);
constexpr Color BtnHighlight = System(20);
}  // namespace colors

constexpr bool IsSystemColor(Color color) { return (color & colors::SystemBit) != 0; }
constexpr int RedOf(Color color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(Color color) { return static_cast<int>((color >> 8) & 0xFF); }
constexpr int BlueOf(Color color) { return static_cast<int>((color >> 16) & 0xFF); }
constexpr Color Rgb(int red, int green, int blue) {
    return static_cast<Color>(red) | (static_cast<Color>(green) << 8) | (static_cast<Color>(blue) << 16);
}

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Font {
    std::string name = "MS Sans Serif";
    int height = 11;  // pixels: the character height, internal leading left out
    Color color = colors::WindowText;
    bool operator==(const Font&) const = default;
};

enum class Alignment { Left, Center, Right };

// Client: the control keeps filling its parent's client area.
enum class Align { None, Client };

enum class BorderStyle {
    None,        // no frame, no caption
    Single,      // fixed frame with a caption
    Dialog,      // fixed dialog frame
    ToolWindow,  // small caption, fixed frame
};

enum class FormPosition { Designed, ScreenCenter };

enum class WindowState { Normal, Maximized };

// What a form's close does, as its OnClose handler may change it.
enum class CloseAction {
    None,  // the close is refused
    Hide,
    Free,  // hidden, then destroyed once the close has been processed
};

enum class ScrollBars { None, Horizontal, Vertical, Both };

enum class BevelCut { None, Lowered, Raised };

// Where a shadow label's shadow falls, seen from the text.
enum class ShadowPosition { LeftTop, RightTop, LeftBottom, RightBottom };

// Small pictures the framework draws itself, for flat buttons.
enum class StockGlyph { None, Check, Cross, ArrowLeft, ArrowRight, Install, Folder };

// The system's own icons, for picture views; Program is the program's own
// icon (the system's application icon when it has none).
enum class StockIcon { Application, Information, Question, Warning, Error, Program };

}  // namespace zuv::ui

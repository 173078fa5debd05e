// The Win32 backend: every control a real child window whose window text is
// its caption (custom-drawn ones included), forms real top-level windows,
// common controls v6 through the application manifest, pictures through
// GDI+, timers as window timers, and the message loop with the dialog
// manager's keyboard handling (Tab, Enter, Esc, Alt+letter). The program
// is DPI-aware: every position, size and font is scaled from the forms'
// design pixels to the screen's dots per inch (dpi_scale.h), and what the
// screen reports is scaled back.
//
//   ui::win32::Win32Backend backend;
//   ui::Application app(backend, system);
#pragma once

#include "sys/win32/windows_api.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "ui/backend.h"
#include "ui/win32/dpi_scale.h"
#include "ui/win32/gdiplus_image.h"

namespace zuv::ui::win32 {

class Win32Backend final : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    // The window behind a control.
    static HWND WindowOf(const Control& control);

    // Design pixels to the screen's and back; taken from the screen once.
    const DpiScale& Scale() const { return scale_; }
    // The font at the screen's dots per inch.
    HFONT FontHandle(const Font& font);
    // The size of text in the screen's pixels; wrapWidth > 0 (screen
    // pixels) wraps it.
    Size DeviceTextSize(const Font& font, const std::string& text, int wrapWidth);
    // A picture's size on the screen: bitmaps, icons and GIFs keep their
    // own pixels, sharp; metafiles (drawn as lines) and the system's icons
    // (made at the screen's icon size) grow as the forms' pixels do.
    Size DevicePictureSize(const Picture& picture) const;
    HBRUSH Brush(Color color);
    Cursor ScreenCursor() const { return cursor_; }
    int NextControlId() { return nextControlId_++; }

    // Backend
    std::unique_ptr<Peer> CreatePeer(Control& control) override;
    void TimerChanged(Timer& timer) override;
    void TimerDestroyed(Timer& timer) override;
    bool WaitAndDispatch(Form* modalForm) override;
    void ProcessMessages() override;
    void Terminated() override;
    void ModalShown(Form& form) override;
    ModalResult ShowMessageBox(const MessageBoxSpec& box) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& text) override;
    Size ScreenSize() override;
    Color ResolveColor(Color color) override;
    Size MeasureText(const Font& font, const std::string& text, int wrapWidth) override;
    int DisplayedLineCount(const Memo& memo) override;
    Size FrameSize(const Form& form) override;
    Size PictureSize(const Picture& picture) override;
    std::string Drives() override;
    void SetScreenCursor(Cursor cursor) override;
    void SetTitle(const std::string& title) override;

private:
    static LRESULT CALLBACK ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Dispatch(MSG& message);

    const DpiScale scale_;
    GdiplusSession gdiplus_;
    HWND applicationWindow_ = nullptr;
    std::map<std::tuple<std::string, int>, HFONT> fonts_;
    std::map<Color, HBRUSH> brushes_;
    std::map<Timer*, UINT_PTR> timerIds_;
    std::map<UINT_PTR, Timer*> timers_;
    UINT_PTR nextTimerId_ = 1;
    int nextControlId_ = 1000;
    Cursor cursor_ = Cursor::Default;
};

// The window styles of a form's frame.
DWORD FormStyle(const Form& form);
DWORD FormExStyle(const Form& form);
// How much larger than its client area a form's window is, in the screen's
// pixels.
SIZE DeviceFrameSize(const Form& form);

}  // namespace zuv::ui::win32

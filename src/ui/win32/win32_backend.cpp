/*
 * Connects the portable controls to Win32: it makes a peer window for each control, keeps the
 * fonts, brushes and timers they share, and runs the message loop. A hidden application window
 * receives the ticks of all timers and passes them to the Timer objects by id. Exceptions thrown
 * in a callback are held there and thrown again by Dispatch, once Windows has returned.
 * Measurements go out in design pixels, except those of the Device methods, which stay in the
 * screen's pixels.
 */
#include "ui/win32/win32_backend.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "sys/throw_probe.h"
#include "ui/form.h"
#include "ui/memo.h"
#include "ui/picture_format.h"
#include "ui/timer.h"
#include "ui/win32/button_peers.h"
#include "ui/win32/callback_guard.h"
#include "ui/win32/container_peers.h"
#include "ui/win32/edit_peers.h"
#include "ui/win32/form_peer.h"
#include "ui/win32/gradient_peer.h"
#include "ui/win32/label_peer.h"
#include "ui/win32/list_peers.h"
#include "ui/win32/message_dialogs.h"
#include "ui/win32/picture_peer.h"

namespace zuv::ui::win32 {

namespace {

constexpr char applicationClass[] = "ZuvApplication";

// The top-level window a message belongs to, when it is one of our forms.
HWND FormWindowOf(HWND window) {
    // The message may be for a control deep inside the form, so the search starts from the
    // top-level ancestor.
    HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
    WindowPeer* peer = WindowPeer::FromHandle(root);
    return peer != nullptr && peer->Owner().Kind() == ControlKind::Form ? root : nullptr;
}

// The form a box should be modal to: the active window, when it is ours.
HWND BoxOwner() { return FormWindowOf(GetActiveWindow()); }

// A system-DPI-aware program draws at the dots per inch the screen had when
// it started.
DpiScale ScreenScale() {
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return DpiScale(dpi);
}

// height: the character height in the screen's pixels.
HFONT CreateSizedFont(const char* face, int height, BYTE outPrecision, BYTE pitchAndFamily) {
    // A negative height asks GDI for the character height; a positive one would mean the cell
    // height, internal leading included.
    return CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, outPrecision,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

TEXTMETRICA MetricsOf(HFONT font) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return metrics;
}

// Pictures made of pixels, which a screen shows best as they are.
bool KeepsPixels(const Picture& picture) {
    return !picture.stockIcon && (picture.format == PictureFormat::Bitmap || picture.format == PictureFormat::Icon ||
                                  picture.format == PictureFormat::Gif);
}

}  // namespace

Win32Backend::Win32Backend() : scale_(ScreenScale()) {
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                  ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // The window classes must exist before the first peer creates its window.
    WindowPeer::RegisterClasses();
    WNDCLASSA registration{};
    registration.lpfnWndProc = &Win32Backend::ApplicationWindowProc;
    registration.hInstance = GetModuleHandleA(nullptr);
    registration.lpszClassName = applicationClass;
    RegisterClassA(&registration);
    // Without WS_VISIBLE and with no size, this window stays unseen.
    applicationWindow_ = CreateWindowExA(0, applicationClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    // The timers run on this window: without it nothing would ever start.
    if (applicationWindow_ == nullptr) {
        throw Fault("Cannot create the application's window");
    }
    // Messages sent while the window is being created find no backend here, and
    // ApplicationWindowProc leaves them to DefWindowProcA.
    SetWindowLongPtrA(applicationWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// Fonts and brushes are deleted here and nowhere else, so the handles that FontHandle and Brush
// return are borrowed: callers must not delete them or use them after the backend is gone.
Win32Backend::~Win32Backend() {
    for (const auto& [id, timer] : timers_) {
        KillTimer(applicationWindow_, id);
    }
    DestroyWindow(applicationWindow_);
    for (const auto& [key, font] : fonts_) {
        DeleteObject(font);
    }
    for (const auto& [color, brush] : brushes_) {
        DeleteObject(brush);
    }
}

HWND Win32Backend::WindowOf(const Control& control) {
    // The cast is unchecked: the control's peer must be one that this backend made.
    return static_cast<const WindowPeer&>(control.BackendPeer()).Handle();
}

std::unique_ptr<Peer> Win32Backend::CreatePeer(Control& control) {
    switch (control.Kind()) {
        case ControlKind::Form:
            return std::make_unique<FormPeer>(*this, static_cast<Form&>(control));
        case ControlKind::Label:
        case ControlKind::ShadowLabel:
            return std::make_unique<LabelPeer>(*this, control);
        case ControlKind::Button:
            return std::make_unique<ButtonPeer>(*this, control);
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            return std::make_unique<CheckPeer>(*this, control);
        case ControlKind::Memo:
            return std::make_unique<MemoPeer>(*this, control);
        case ControlKind::Edit:
            return std::make_unique<EditPeer>(*this, control);
        case ControlKind::ProgressBar:
            return std::make_unique<ProgressPeer>(*this, control);
        case ControlKind::PageContainer:
        case ControlKind::Page:
            return std::make_unique<ContainerPeer>(*this, control);
        case ControlKind::Panel:
            return std::make_unique<PanelPeer>(*this, control);
        case ControlKind::GroupBox:
            return std::make_unique<GroupBoxPeer>(*this, control);
        case ControlKind::CheckListBox:
            return std::make_unique<CheckListPeer>(*this, control);
        case ControlKind::PictureView:
        case ControlKind::AnimatedPictureView:
            return std::make_unique<PicturePeer>(*this, control);
        case ControlKind::GradientFill:
            return std::make_unique<GradientPeer>(*this, control);
        case ControlKind::DriveSelector:
            return std::make_unique<DriveSelectorPeer>(*this, control);
        case ControlKind::DirectoryList:
            return std::make_unique<DirectoryListPeer>(*this, control);
    }
    // Reached only by a kind that the switch does not list; a new control kind needs its case
    // above.
    return nullptr;
}

HFONT Win32Backend::FontHandle(const Font& font) {
    // The key holds the design height. That is enough because scale_ never changes, so one design
    // height always means one device height.
    const auto key = std::make_tuple(font.name, font.height);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        const int height = scale_.ToDevice(font.height);
        HFONT handle = CreateSizedFont(font.name.c_str(), height, OUT_DEFAULT_PRECIS, DEFAULT_PITCH | FF_DONTCARE);
        if (scale_.Dpi() != DpiScale::designDpi) {
            // A bitmap face has only the sizes drawn for it, at the design's
            // dots per inch. Where it lacks the screen's size, the system's
            // scalable face of its family takes its place, or the text would
            // stay small among grown controls.
            const TEXTMETRICA metrics = MetricsOf(handle);
            const bool bitmap = (metrics.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE)) == 0;
            // Height less internal leading is the character height, the same measure that was
            // requested. If 20 is wanted and the face offers 16 with a leading of 3, the result is
            // 13, off by 7, and the face is replaced; 19 or 21 would be kept.
            if (bitmap && std::abs(metrics.tmHeight - metrics.tmInternalLeading - height) > 1) {
                // TMPF_FIXED_PITCH set means a variable pitch.
                const BYTE pitch = (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) != 0 ? VARIABLE_PITCH : FIXED_PITCH;
                DeleteObject(handle);
                // The high four bits of the metrics carry the font family, which is kept; the
                // pitch is given anew because its flag has the opposite sense.
                handle = CreateSizedFont("", height, OUT_TT_ONLY_PRECIS,
                                         static_cast<BYTE>((metrics.tmPitchAndFamily & 0xF0) | pitch));
            }
        }
        found = fonts_.emplace(key, handle).first;
    }
    return found->second;
}

HBRUSH Win32Backend::Brush(Color color) {
    // Looking up the resolved value lets a system colour share the brush of an equal plain colour,
    // and gives it a new brush if the user's colour scheme changes.
    const Color resolved = ResolveColor(color);
    auto found = brushes_.find(resolved);
    if (found == brushes_.end()) {
        found = brushes_.emplace(resolved, CreateSolidBrush(resolved)).first;
    }
    return found->second;
}

// --- timers -----------------------------------------------------------------

void Win32Backend::TimerChanged(Timer& timer) {
    auto known = timerIds_.find(&timer);
    // A timer gets its id at its first change and keeps it through stops and restarts. Both maps
    // must hold the same pairs: one finds the id to set, the other the timer to fire.
    if (known == timerIds_.end()) {
        known = timerIds_.emplace(&timer, nextTimerId_++).first;
        timers_[known->second] = &timer;
    }
    // Killing first serves both cases: a stopped timer ends here, and a running one starts a full
    // new interval.
    KillTimer(applicationWindow_, known->second);
    // A timer that never fires would leave its form waiting for ever.
    if (timer.Running() &&
        SetTimer(applicationWindow_, known->second, static_cast<UINT>(timer.Interval()), nullptr) == 0) {
        throw Fault("Not enough timers available");
    }
}

void Win32Backend::TimerDestroyed(Timer& timer) {
    const auto known = timerIds_.find(&timer);
    if (known != timerIds_.end()) {
        KillTimer(applicationWindow_, known->second);
        timers_.erase(known->second);
        timerIds_.erase(known);
    }
}

LRESULT CALLBACK Win32Backend::ApplicationWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_TIMER && backend != nullptr) {
        try {
            // A tick may still be delivered after its timer was destroyed. Looking the id up,
            // instead of trusting a pointer, lets such a tick pass without effect.
            const auto found = backend->timers_.find(wParam);
            if (found != backend->timers_.end()) {
                sys::ThrowProbe("timer");
                found->second->Fire();
            }
        } catch (...) {
            // An exception must not unwind through the system's frames that called this procedure.
            KeepEscapedException();
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// --- the loop -----------------------------------------------------------------

void Win32Backend::Dispatch(MSG& message) {
    HWND form = FormWindowOf(message.hwnd);
    // IsDialogMessageA has already processed a message it accepts, so translating or dispatching
    // it again would handle it twice. It can run window procedures too, hence the rethrow on this
    // path.
    if (form != nullptr && IsDialogMessageA(form, &message)) {
        RethrowEscapedException();
        return;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
    RethrowEscapedException();
}

bool Win32Backend::WaitAndDispatch(Form*) {
    MSG message;
    // The result is 0 for WM_QUIT and -1 on failure; neither leaves a message to dispatch.
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got > 0) {
        Dispatch(message);
    }
    return true;
}

void Win32Backend::ProcessMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            break;
        }
        Dispatch(message);
    }
}

// The quit message also wakes a GetMessageA that is waiting with an empty queue.
void Win32Backend::Terminated() { PostQuitMessage(0); }

void Win32Backend::ModalShown(Form& form) {
    HWND window = WindowOf(form);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    // A form that has chosen its active control keeps that choice; otherwise the first tab stop
    // takes the keyboard.
    if (form.ActiveControl() == nullptr) {
        if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) {
            SetFocus(first);
        }
    }
}

// --- questions ------------------------------------------------------------------

ModalResult Win32Backend::ShowMessageBox(const MessageBoxSpec& box) { return ShowMessageDialog(BoxOwner(), box, scale_); }

bool Win32Backend::InputQuery(const std::string& caption, const std::string& prompt, std::string& text) {
    return ShowInputQuery(BoxOwner(), caption, prompt, text, scale_);
}

// --- the system -------------------------------------------------------------------

Size Win32Backend::ScreenSize() {
    return scale_.ToDesign(Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)});
}

Color Win32Backend::ResolveColor(Color color) {
    // The low byte of a system colour is its GetSysColor index; other colours pass through
    // unchanged.
    return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : color;
}

Size Win32Backend::MeasureText(const Font& font, const std::string& text, int wrapWidth) {
    // At least 1, because DeviceTextSize takes 0 to mean no wrapping, and a very narrow width must
    // not turn into an unlimited one.
    const int deviceWrapWidth = wrapWidth > 0 ? std::max(1, scale_.NarrowestDevice(wrapWidth)) : 0;
    return scale_.RoomInDesign(DeviceTextSize(font, text, deviceWrapWidth));
}

Size Win32Backend::DeviceTextSize(const Font& font, const std::string& text, int wrapWidth) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, FontHandle(font));
    RECT area{0, 0, wrapWidth, 0};
    const UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrapWidth > 0 ? DT_WORDBREAK : 0);
    // Empty text is measured as a space to get the height of a line; its width is then reported as
    // 0.
    DrawTextA(dc, text.empty() ? " " : text.c_str(), -1, &area, format);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {text.empty() ? 0 : static_cast<int>(area.right), static_cast<int>(area.bottom)};
}

// Leaves out an empty last line. The text "a\r\nb\r\n" has 3 lines for the edit control, the last
// starting at index 6 with length 0, so the answer is 2; an empty memo gives 0.
int Win32Backend::DisplayedLineCount(const Memo& memo) {
    HWND window = WindowOf(memo);
    const auto lines = static_cast<int>(SendMessageA(window, EM_GETLINECOUNT, 0, 0));
    // EM_LINELENGTH expects a character index, not a line number, so the line's start is looked up
    // first.
    const auto lastStart = SendMessageA(window, EM_LINEINDEX, static_cast<WPARAM>(lines - 1), 0);
    const bool lastEmpty = SendMessageA(window, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0) == 0;
    return lastEmpty ? lines - 1 : lines;
}

Size Win32Backend::FrameSize(const Form& form) {
    const SIZE frame = DeviceFrameSize(form);
    return scale_.ToDesign(Size{frame.cx, frame.cy});
}

Size Win32Backend::PictureSize(const Picture& picture) {
    // The counterpart of DevicePictureSize, for layout: a picture that keeps its pixels takes up
    // fewer design pixels on a finer screen, while one that grows with the form keeps its design
    // size.
    return KeepsPixels(picture) ? scale_.RoomInDesign(picture.size) : picture.size;
}

Size Win32Backend::DevicePictureSize(const Picture& picture) const {
    return KeepsPixels(picture) ? picture.size : scale_.ToDevice(picture.size);
}

std::string Win32Backend::Drives() {
    std::string letters;
    const DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        // Bit 0 stands for A, bit 1 for B and so on: a mask of binary 1100 gives "CD".
        if ((drives & (1u << i)) != 0) {
            letters += static_cast<char>('A' + i);
        }
    }
    return letters;
}

void Win32Backend::SetScreenCursor(Cursor cursor) {
    cursor_ = cursor;
    // This shows the cursor at once, but only until the next WM_SETCURSOR; the stored value is
    // there for ScreenCursor to report afterwards.
    SetCursor(CursorHandle(cursor));
}

void Win32Backend::SetTitle(const std::string& title) { SetWindowTextA(applicationWindow_, title.c_str()); }

}  // namespace zuv::ui::win32

// What only the Win32 backend shows: every control a real window named after
// it whose text is its caption, the windows' own state following the
// widgets, the gradient and transparent controls as painted, the keyboard
// handled by the dialog manager, common controls 6 from the manifest; and
// all of it on a screen of any dots per inch (the suite runs at 96, 120,
// 144 and 192 in tests/ui/gallery.test.sh): the windows are the design
// scaled to the screen, what the screen reports comes back in design
// pixels, every text has room in its own font, pictures keep their pixels.
#ifdef _WIN32

#include "sys/win32/windows_api.h"

#include <commctrl.h>

#include "harness/fixtures.h"
#include "harness/harness.h"

#include <gtest/gtest.h>

#include "driver/text_fit.h"
#include "driver/window_search.h"
#include "ui/button.h"
#include "ui/check_list_box.h"
#include "ui/check_box.h"
#include "ui/directory_list.h"
#include "ui/drive_selector.h"
#include "ui/edit.h"
#include "ui/gradient_fill.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/page_container.h"
#include "ui/panel.h"
#include "ui/picture_view.h"
#include "ui/progress_bar.h"
#include "ui/win32/win32_backend.h"

namespace zuv::ui::test {
namespace {

// Builds forms from widgets and then asks Windows itself, through messages, styles and rectangles,
// what those widgets became. WindowOf gives the native handle a widget has at the moment, so it is
// called again after a change that may replace the window. Snapshot turns a window's own painting
// into pixels that can be compared. The fixture owns the harness and one form, and reports the
// harness's problems as failures when a test ends. Widgets are placed in design pixels while
// Windows answers in screen pixels, so expected values pass through Device or Scale first.
HWND WindowOf(const Control& control) { return win32::Win32Backend::WindowOf(control); }

// A window's client area as it paints itself into a bitmap.
class Snapshot {
public:
    // Has the window paint into a memory bitmap rather than reading the screen, so other windows
    // lying on top cannot spoil the result.
    explicit Snapshot(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row 0 is the top one. At 32 bits a
        // pixel the rows carry no padding, which lets At index them as y * width + x.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        // GDI may batch drawing calls. Without the flush, reading the bits directly could miss the
        // last of them.
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        // The pixels are copied out now because the bits belong to the bitmap and go with it. The
        // old object is selected back before the deletion, since a bitmap still selected into a
        // device context cannot be deleted.
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // As a Windows colour value, 0x00BBGGRR.
    Color At(int x, int y) const {
        // In a snapshot 64 pixels wide, (32, 2) is index 160. An index past the end throws, but an
        // x of Width() or more lands in a following row, so callers keep x below Width().
        const std::uint32_t bgra = pixels_.at(static_cast<std::size_t>(y * width_ + x));
        // The stored pixel has red in its third byte and blue in its lowest, the reverse of a
        // Windows colour value: 0x00C80A00 comes out as Rgb(200, 10, 0).
        return Rgb(static_cast<int>((bgra >> 16) & 0xFF), static_cast<int>((bgra >> 8) & 0xFF),
                   static_cast<int>(bgra & 0xFF));
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

// Makes its own Win32 harness instead of deriving from BackendTest, so these tests are not
// repeated for the other backends.
class Win32WindowsTest : public ::testing::Test {
protected:
    Win32WindowsTest() : harness_(MakeWin32Harness()), form_(App(), "TZUV") {
        form_.SetCaption("ZUV32 - Setup");
        form_.SetBorderStyle(BorderStyle::ToolWindow);
        form_.SetClientSize(433, 263);
    }
    // A destructor body runs before the members are destroyed, so the harness and the form both
    // still exist while the problems are read.
    ~Win32WindowsTest() override {
        for (const std::string& problem : harness_->Problems()) {
            ADD_FAILURE() << problem;
        }
    }
    Application& App() { return harness_->App(); }
    sys::MemorySystem& Files() { return harness_->Files(); }
    Form& Window() { return form_; }
    // The cast is unchecked. It holds because the harness comes from MakeWin32Harness.
    const win32::DpiScale& Scale() { return static_cast<win32::Win32Backend&>(App().GetBackend()).Scale(); }
    // A design length or position on this screen.
    int Device(int design) { return Scale().ToDevice(design); }

private:
    // Declared before the form on purpose of order: members are built in this sequence and
    // destroyed in reverse, so the application exists before the form is made on it and outlives
    // it.
    std::unique_ptr<Harness> harness_;
    Form form_;
};

TEST_F(Win32WindowsTest, EveryControlIsAWindowNamedAfterItWhoseTextIsItsCaption) {
    PageContainer notebook(Window(), "Notebook1");
    Page page(notebook, "page1");
    Panel bar(Window(), "Panel1");
    Button next(bar, "next");
    Label label(page, "Label1");
    ShadowLabel header(page, "Setup_Header");
    CheckBox box(page, "CheckBox1");
    RadioButton radio(page, "full");
    GroupBox group(page, "group");
    Edit edit(group, "Edit1");
    const std::vector<std::pair<Control*, std::string>> controls{
        {&Window(), "ZUV32 - Setup"}, {&page, "page1"}, {&bar, "Bar"}, {&next, "&Next"}, {&label, "C:\\"},
        {&header, "ZUV - Ostravel 32Bit v1.0"}, {&box, "Add Folder to Desktop"},
        {&radio, "Full Install ( All Files will be installed )"}, {&group, " Destination  Directory "},
        {&edit, "C:\\Program Files"}};
    for (const auto& [control, caption] : controls) {
        control->SetCaption(caption);
        // The window text is the raw caption, ampersand included: "&Next", not "Next".
        EXPECT_EQ(driver::TextOf(WindowOf(*control)), caption) << control->Name();
        EXPECT_EQ(driver::NameOf(WindowOf(*control)), control->Name());
    }
    // A flat button is a new, owner-drawn window: still named, still captioned.
    next.SetFlat(true);
    next.SetGlyph(StockGlyph::ArrowRight);
    EXPECT_EQ(driver::TextOf(WindowOf(next)), "&Next");
    EXPECT_EQ(driver::NameOf(WindowOf(next)), "next");
    // The replacement window has to be a child of the same panel, or the button would have left
    // its place in the window tree.
    EXPECT_EQ(GetParent(WindowOf(next)), WindowOf(bar));
    Window().Show();
    EXPECT_EQ(driver::FindTopLevel("ZUV32 - Setup", GetCurrentProcessId()), WindowOf(Window()));
    // "Next" is neither the button's name, "next", nor its raw caption, "&Next", so the search has
    // to tolerate either the case or the ampersand. The header below is found by its name alone,
    // as its caption is quite different.
    EXPECT_EQ(driver::FindControl(WindowOf(Window()), "Next"), WindowOf(next));
    EXPECT_EQ(driver::FindControl(WindowOf(Window()), "Setup_Header"), WindowOf(header));
}

TEST_F(Win32WindowsTest, TheWindowsFollowTheWidgetsState) {
    Panel group(Window(), "group");
    group.SetBounds(10, 20, 300, 100);
    RadioButton launch(group, "RadioButton1"), toWindows(group, "RadioButton2"), reboot(group, "reboot");
    CheckBox box(Window(), "CheckBox1");
    ProgressBar bar(Window(), "ProgressBar1");
    bar.SetBounds(6, 200, 369, 15);
    CheckListBox list(Window(), "SM");
    list.SetBounds(320, 10, 100, 80);
    Window().Show();
    // Asks the native button for its state, not the widget, so a widget that only remembered the
    // change would fail.
    auto checked = [](const Control& control) { return SendMessageA(WindowOf(control), BM_GETCHECK, 0, 0) == BST_CHECKED; };

    reboot.SetChecked(true);
    // Both buttons share the panel, so checking this one has to clear the other's native window as
    // well.
    launch.SetChecked(true);
    EXPECT_TRUE(checked(launch));
    EXPECT_FALSE(checked(reboot));
    box.SetChecked(true);
    EXPECT_TRUE(checked(box));

    bar.SetRange(0, 11);
    bar.SetPosition(4);
    EXPECT_EQ(SendMessageA(WindowOf(bar), PBM_GETPOS, 0, 0), 4);
    // With FALSE as its argument the message returns the upper limit of the range, hence 11.
    EXPECT_EQ(SendMessageA(WindowOf(bar), PBM_GETRANGE, FALSE, 0), 11);

    list.AddItem("Demo");
    list.AddItem("Uninstall");
    list.SetChecked(1, true);
    auto itemChecked = [&](int index) {
        // A list view keeps the number of an item's state image in bits 12 to 15. Image 1 is the
        // empty box and image 2 the ticked one, so a checked item gives 0x2000, which shifts down
        // to 2.
        return (SendMessageA(WindowOf(list), LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) >> 12) == 2;
    };
    EXPECT_FALSE(itemChecked(0));
    EXPECT_TRUE(itemChecked(1));

    group.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(WindowOf(group)));
    reboot.Hide();
    // IsWindowVisible also needs every ancestor to be visible. The form is shown and the panel
    // only disabled, so the false comes from Hide.
    EXPECT_FALSE(IsWindowVisible(WindowOf(reboot)));

    RECT client;
    GetClientRect(WindowOf(Window()), &client);
    EXPECT_EQ(client.right, Device(433));
    EXPECT_EQ(client.bottom, Device(263));
    RECT placed;
    GetWindowRect(WindowOf(group), &placed);
    // GetWindowRect answers in screen coordinates. Mapping the rectangle as two points makes it
    // relative to the form's client area, which is what the panel's bounds refer to.
    MapWindowPoints(HWND_DESKTOP, WindowOf(Window()), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, Device(10));
    EXPECT_EQ(placed.top, Device(20));
    // The right edge, 10 + 300, is scaled as a single position. Adding a separately rounded width
    // to a rounded left could end a pixel off.
    EXPECT_EQ(placed.right, Device(310));
}

TEST_F(Win32WindowsTest, TheGradientPaintsEveryRowInItsBandsColour) {
    GradientFill fill(Window(), "MainScreen");
    fill.SetBounds(0, 0, 64, 263);
    fill.SetFromColor(Rgb(200, 10, 0));
    fill.SetToColor(Rgb(0, 110, 255));
    fill.SetSteps(30);
    Window().Show();
    // The bands divide the rows the screen has.
    const Snapshot painted(WindowOf(fill));
    ASSERT_EQ(painted.Height(), Device(263));
    // The expected bands come from the painted height in screen pixels. Dividing the design height
    // and scaling the bands afterwards could put their edges on other rows.
    for (const GradientBand& band : GradientBands(painted.Height(), fill.FromColor(), fill.ToColor(), fill.Steps())) {
        // The bottom of a band is exclusive: it is the row on which the next one starts.
        for (int row = band.top; row < band.bottom; ++row) {
            ASSERT_EQ(painted.At(32, row), band.color) << "row " << row;
        }
    }
    fill.SetFromColor(colors::BtnFace);
    // A system colour has to be resolved when painting. Row 0 lies in the first band, which has
    // the start colour itself.
    EXPECT_EQ(Snapshot(WindowOf(fill)).At(5, 0), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Win32WindowsTest, TransparentControlsShowWhatLiesBehindThem) {
    GradientFill fill(Window(), "MainScreen");
    // The gradient fills the whole form, so both labels lie over it and differ only in whether
    // they let it through.
    fill.SetAlign(Align::Client);
    fill.SetFromColor(colors::Blue);
    fill.SetToColor(colors::Black);
    Label footer(Window(), "Setup_Copyright");
    // Width and height are given as 0 and the label sizes itself to its caption. The pixel checks
    // below need it to be at least one pixel wide and high.
    footer.SetBounds(100, 200, 0, 0);
    footer.SetCaption("i");
    footer.SetTransparent(true);
    Label plain(Window(), "plain");
    plain.SetBounds(10, 200, 0, 0);
    plain.SetCaption("i");
    Panel grey(Window(), "grey");
    grey.SetBounds(300, 10, 100, 100);
    grey.SetBevelOuter(BevelCut::None);
    grey.SetColor(colors::Gray);
    AddFile(Files(), "C:\\picture.bmp", FixtureBytes("picture.bmp"));
    PictureView picture(grey, "bitmap");
    picture.SetAutoSize(true);
    picture.SetTransparent(true);
    picture.LoadFromFile("C:\\picture.bmp");
    Window().Show();

    // The bottom right pixel, clear of the "i": the backdrop's pixel beneath
    // it, or the form's colour.
    RECT place;
    GetWindowRect(WindowOf(footer), &place);
    // Converts the label's place into the gradient's coordinates, so the same point can be read in
    // both snapshots. Right and bottom are exclusive, hence the - 1 in the comparison.
    MapWindowPoints(HWND_DESKTOP, WindowOf(fill), reinterpret_cast<POINT*>(&place), 2);
    const Snapshot footerShot(WindowOf(footer));
    EXPECT_EQ(footerShot.At(footerShot.Width() - 1, footerShot.Height() - 1),
              Snapshot(WindowOf(fill)).At(place.right - 1, place.bottom - 1));
    const Snapshot plainShot(WindowOf(plain));
    EXPECT_EQ(plainShot.At(plainShot.Width() - 1, plainShot.Height() - 1), GetSysColor(COLOR_BTNFACE));
    const Snapshot bitmap(WindowOf(picture));
    EXPECT_EQ(bitmap.At(0, 0), colors::Gray) << "the frame's colour is the bottom-left pixel's: see-through";
    // A pixel of another colour stays opaque, so only the key colour is dropped and not the whole
    // picture.
    EXPECT_EQ(bitmap.At(5, 5), Rgb(255, 0, 0));
}

TEST_F(Win32WindowsTest, TabMovesTheFocusAndAltWithALetterPressesTheButton) {
    Button first(Window(), "first");
    first.SetCaption("&First");
    first.SetBounds(10, 10, 80, 25);
    Panel inner(Window(), "inner");
    inner.SetBounds(10, 50, 200, 60);
    Button second(inner, "second");
    second.SetCaption("&Second");
    second.SetBounds(10, 10, 80, 25);
    int secondClicks = 0;
    second.OnClick = [&] { ++secondClicks; };
    Window().Show();
    first.SetFocus();
    ASSERT_EQ(GetFocus(), WindowOf(first));
    // Posted, not sent: the key has to pass through the message loop, where dialog keys are
    // handled. SendMessage would hand it straight to the button's window procedure.
    PostMessageA(WindowOf(first), WM_KEYDOWN, VK_TAB, 1);
    App().ProcessMessages();
    EXPECT_EQ(GetFocus(), WindowOf(second)) << "Tab reaches into a panel";
    // Bit 29 says that Alt is held down, and the low 1 is the repeat count. The letter is lower
    // case although the caption has "&Second", so the match ignores case.
    PostMessageA(GetFocus(), WM_SYSCHAR, 's', 1 | (1 << 29));
    App().ProcessMessages();
    EXPECT_EQ(secondClicks, 1);
}

TEST_F(Win32WindowsTest, AReadOnlyMemoLeavesTabEnterAndEscToTheForm) {
    Panel page(Window(), "page");
    page.SetBounds(0, 0, 433, 200);
    Memo memo(page, "Memo3");
    memo.SetBounds(8, 8, 300, 100);
    memo.SetReadOnly(true);
    memo.SetScrollBars(ScrollBars::Vertical);
    memo.SetLines({"A licence", "of two lines"});
    Button accept(page, "accept");
    accept.SetBounds(8, 120, 80, 25);
    accept.SetDefault(true);
    Button cancel(Window(), "cancel");
    cancel.SetBounds(8, 220, 80, 25);
    cancel.SetCancel(true);
    int accepted = 0;
    int cancelled = 0;
    accept.OnClick = [&] { ++accepted; };
    cancel.OnClick = [&] { ++cancelled; };
    Window().Show();
    auto press = [&](WPARAM key) {
        PostMessageA(GetFocus(), WM_KEYDOWN, key, 1);
        // The flags describe a real release: repeat count 1, bit 30 for a key that was down and
        // bit 31 for its going up.
        PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
        App().ProcessMessages();
    };
    memo.SetFocus();
    press(VK_RETURN);
    EXPECT_EQ(accepted, 1) << "Enter presses the default button";
    // Pressing a button may have moved the focus, so every key starts from the memo again.
    memo.SetFocus();
    press(VK_ESCAPE);
    EXPECT_EQ(cancelled, 1) << "Esc presses the cancel button";
    // A multiline edit in a dialog answers Esc by posting WM_CLOSE to its parent, here the panel.
    // The panel's window must survive that.
    EXPECT_TRUE(IsWindow(WindowOf(page))) << "and closes no window";
    memo.SetFocus();
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), WindowOf(accept)) << "Tab leaves the memo";
    // From here on the memo wants Enter for itself, so the count of the default button has to stay
    // at 1.
    memo.SetReadOnly(false);
    memo.SetFocus();
    press(VK_RETURN);
    EXPECT_EQ(accepted, 1) << "an editable memo takes Enter as a new line";
}

TEST_F(Win32WindowsTest, AFlatButtonKeepsItsWindowWhenItsRoleOrGlyphChanges) {
    Button next(Window(), "next");
    next.SetFlat(true);
    Button plain(Window(), "plain");
    Window().Show();
    HWND flatWindow = WindowOf(next);
    next.SetDefault(true);
    next.SetGlyph(StockGlyph::ArrowRight);
    next.SetDefault(false);
    // The same handle proves that neither the role nor the glyph recreated the window. A new one
    // would lose the focus and anything else tied to the old handle.
    EXPECT_EQ(WindowOf(next), flatWindow);
    plain.SetDefault(true);
    // The button type sits in the low bits of the style, next to unrelated window flags, so it is
    // masked out before the comparison.
    EXPECT_EQ(GetWindowLongPtrA(WindowOf(plain), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(Win32WindowsTest, CommonControlsSixComeFromTheManifest) {
    char path[MAX_PATH] = {};
    // GetModuleHandle only finds a module that is already loaded, so the path shows which copy of
    // the library this process really uses.
    GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, MAX_PATH);
    std::string lower = path;
    for (char& c : lower) {
        // The cast to unsigned char matters: tolower is undefined for the negative values a plain
        // char can have. Lower case is needed because the spelling of the folder's name may vary.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_NE(lower.find("common-controls_6595b64144ccf1df_6."), std::string::npos) << path;
}

// --- the screen's dots per inch ----------------------------------------------

TEST_F(Win32WindowsTest, TheWindowsAreTheDesignScaledToTheScreensDotsPerInch) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(Scale().Dpi(), GetDeviceCaps(screen, LOGPIXELSY));
    ReleaseDC(nullptr, screen);
    // Odd numbers bring out rounding: a factor of 1.5 turns 21 into 31.5. The size is passed back
    // unchanged, so the client area checked below is still the fixture's 433 x 263.
    Window().SetBounds(21, 33, Window().Width(), Window().Height());
    Panel panel(Window(), "Panel1");
    panel.SetBounds(7, 9, 201, 103);
    Button next(panel, "next");
    next.SetBounds(3, 5, 75, 25);
    Label header(Window(), "Label1");
    header.SetFont({"Times New Roman", 21, colors::Navy});
    header.SetBounds(220, 10, 0, 0);
    header.SetCaption("Times New Roman");
    Window().Show();

    RECT frame;
    GetWindowRect(WindowOf(Window()), &frame);
    EXPECT_EQ(frame.left, Device(21));
    EXPECT_EQ(frame.top, Device(33));
    RECT client;
    GetClientRect(WindowOf(Window()), &client);
    EXPECT_EQ((Size{client.right, client.bottom}), (Size{Device(433), Device(263)}));
    for (const Control* control : std::initializer_list<const Control*>{&panel, &next, &header}) {
        RECT placed;
        GetWindowRect(WindowOf(*control), &placed);
        // Each control is measured against its own parent, so the button's position counts from
        // the panel and not from the form.
        MapWindowPoints(HWND_DESKTOP, WindowOf(*control->Parent()), reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ((Rect{placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top}),
                  Scale().ToDevice(control->Bounds()))
            << control->Name();
    }
    // Fonts are their design height in the screen's pixels, in our own
    // windows and in the system's controls alike.
    for (const auto& [control, height] : {std::pair<Control*, int>{&header, 21}, {&next, 11}}) {
        LOGFONTA font{};
        // WM_GETFONT only returns a handle. GetObject fills in the description of the font behind
        // it.
        GetObjectA(reinterpret_cast<HGDIOBJ>(SendMessageA(WindowOf(*control), WM_GETFONT, 0, 0)), sizeof font, &font);
        // A negative lfHeight asks for a character height, a positive one for a cell height that
        // includes internal leading. The button's 11 is the default, as no font is set on it here.
        EXPECT_EQ(font.lfHeight, -Device(height)) << control->Name();
    }
}

TEST_F(Win32WindowsTest, WhatTheScreenReportsComesBackInDesignPixels) {
    EXPECT_EQ(App().ScreenSize(),
              Scale().ToDesign(Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
    int resized = 0;
    Window().OnResize = [&] { ++resized; };
    Window().Show();
    RECT frame;
    RECT client;
    GetWindowRect(WindowOf(Window()), &frame);
    GetClientRect(WindowOf(Window()), &client);
    // The border is worked out in screen pixels and converted once. Converting the two sizes first
    // and then subtracting would round twice.
    EXPECT_EQ(App().GetBackend().FrameSize(Window()),
              Scale().ToDesign(Size{frame.right - frame.left - client.right, frame.bottom - frame.top - client.bottom}));

    // The user drags the window to another place and size.
    SetWindowPos(WindowOf(Window()), nullptr, 37, 41, 601, 377, SWP_NOZORDER | SWP_NOACTIVATE);
    App().ProcessMessages();
    // The rectangles are read back from Windows, which may adjust the size it was asked for, so
    // the test does not take 601 x 377 for granted.
    GetWindowRect(WindowOf(Window()), &frame);
    GetClientRect(WindowOf(Window()), &client);
    EXPECT_EQ(Window().Bounds(),
              Scale().ToDesign(Rect{frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top}));
    EXPECT_EQ((Size{Window().ClientWidth(), Window().ClientHeight()}),
              Scale().ToDesign(Size{client.right, client.bottom}));
    // Only a lower bound, because showing the form may already have raised the event before the
    // drag.
    EXPECT_GT(resized, 0);

    // A borderless, maximized form covers the screen, which is its design
    // size; what fills the form fills the screen to its last pixel and not
    // beyond, however the screen's pixels round to design pixels.
    Form screen(App(), "MainSetup");
    screen.SetBorderStyle(BorderStyle::None);
    screen.SetBorderIcons(false);
    GradientFill backdrop(screen, "MainScreen");
    backdrop.SetAlign(Align::Client);
    Label footer(screen, "Setup_Copyright");
    footer.SetCaption("Copyright");
    // Set before the form is maximized and shown, so the resize to full screen already runs it.
    // The footer's width comes from the backdrop's design width and thus goes through the rounding
    // under test.
    screen.OnResize = [&] { footer.SetBounds(0, 0, backdrop.Width(), footer.Height()); };
    screen.SetWindowState(WindowState::Maximized);
    screen.Show();
    App().ProcessMessages();
    GetClientRect(WindowOf(screen), &client);
    EXPECT_EQ((Size{client.right, client.bottom}), (Size{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}));
    EXPECT_EQ((Size{screen.ClientWidth(), screen.ClientHeight()}), App().ScreenSize());
    RECT filled;
    GetClientRect(WindowOf(backdrop), &filled);
    EXPECT_EQ((Size{filled.right, filled.bottom}), (Size{client.right, client.bottom}));
    GetClientRect(WindowOf(footer), &filled);
    // A screen 1366 pixels wide at a factor of 1.5 is 910.67 design pixels, and a rounded 911
    // scales back to 1366.5. The footer must still end exactly at 1366.
    EXPECT_EQ(filled.right, client.right);
}

// Laid out as a form designer lays out a page, in design pixels and by the
// measured heights of its labels: on any screen, every text has room in its
// own font and no two controls cover each other.
TEST_F(Win32WindowsTest, EveryTextHasRoomInItsOwnFontAndLiesClearOfItsNeighbours) {
    Window().SetClientSize(640, 440);
    MakeDirectories(Files(), "C:\\Program Files\\ZUV Demo");
    Files().SetCurrentDirectory("C:\\Program Files");
    Label plain(Window(), "plain");
    plain.SetCaption("A plain label: MS Sans Serif, 11 pixels");
    ShadowLabel header(Window(), "Setup_Header");
    header.SetFont({"Impact", 35, colors::Black});
    header.SetShadowSize(2);
    header.SetCaption("ZUV - Ostravel 32Bit v1.0");
    Label times(Window(), "times");
    times.SetFont({"Times New Roman", 13, colors::Navy});
    times.SetCaption("Installation will be done on this directory:");
    Label wrapped(Window(), "wrapped");
    // The width is fixed at 200 and the height left to the wrapped text. The layout loop below
    // reads that height.
    wrapped.SetBounds(0, 0, 200, 0);
    wrapped.SetWordWrap(true);
    wrapped.SetCaption("You must select Accept or Decline to Continue with installation. if you accept License "
                       "then click Accept!");
    Label right(Window(), "right");
    right.SetAlignment(Alignment::Right);
    right.SetBounds(0, 0, 300, 0);
    right.SetCaption("Space Required: 1,234 KB");
    int top = 8;
    for (Label* label : std::initializer_list<Label*>{&plain, &header, &times, &wrapped, &right}) {
        label->SetBounds(8, top, label->Width(), label->Height());
        // Each label starts 4 design pixels below the one before it: one that is 13 high at 8 puts
        // the next at 25. After the loop, top is the row for the buttons and the check box.
        top += label->Height() + 4;
    }
    Button next(Window(), "next");
    next.SetBounds(8, top, 75, 25);
    next.SetCaption("&Next >");
    Button install(Window(), "install");
    // The row keeps gaps of 8: the first button ends at 8 + 75 = 83 and this one starts at 91,
    // ends at 185 and is followed by the check box at 193, which ends at 393, short of the right
    // column at 400.
    install.SetBounds(91, top, 94, 26);
    install.SetCaption("&Install");
    install.SetFlat(true);
    install.SetGlyph(StockGlyph::Install);
    CheckBox desktop(Window(), "CheckBox1");
    desktop.SetBounds(193, top, 200, 20);
    desktop.SetCaption("Add Folder to Desktop");
    GroupBox group(Window(), "group");
    group.SetBounds(400, 8, 232, 60);
    group.SetCaption(" Install type ");
    RadioButton full(group, "full");
    full.SetBounds(12, 22, 200, 20);
    full.SetCaption("Full Install");
    Edit edit(Window(), "Edit1");
    // The right column keeps the same gap of 8 downwards: the group ends at 68, the edit runs from
    // 76 to 97, the memo from 105 to 165, and the lists start at 173.
    edit.SetBounds(400, 76, 232, 21);
    edit.SetText("C:\\Program Files\\ZUV Demo");
    Memo memo(Window(), "Memo3");
    memo.SetBounds(400, 105, 232, 60);
    memo.SetReadOnly(true);
    memo.SetScrollBars(ScrollBars::Vertical);
    memo.SetLines({"ZUV Demo licence", "", "This line is long enough to wrap in the memo on every screen."});
    CheckListBox list(Window(), "DK");
    list.SetBounds(400, 173, 110, 60);
    list.AddItem("Demo Program");
    list.AddItem("Uninstall");
    DirectoryList directories(Window(), "DirectoryListBox1");
    directories.SetBounds(518, 173, 114, 100);
    DriveSelector drives(Window(), "DriveComboBox1");
    drives.SetBounds(518, 281, 114, 22);
    Window().Show();

    const driver::FitReport report = driver::CheckTextFits(WindowOf(Window()));
    // Five labels, three controls beside them in the button row, the group and its radio button,
    // the edit, the memo and the three lists make 15. Without the count, a check that skipped
    // controls would pass for lack of problems.
    EXPECT_EQ(report.checked, 15);
    for (const std::string& problem : report.problems) {
        ADD_FAILURE() << problem;
    }
}

TEST_F(Win32WindowsTest, PicturesKeepTheirPixelsWhileMetafilesAndSystemIconsGrow) {
    const std::string folder = AddFixtures(Files());
    PictureView bitmap(Window(), "bitmap");
    PictureView metafile(Window(), "metafile");
    PictureView icon(Window(), "information");
    // The 1 x 1 size is a placeholder that automatic sizing replaces on loading, while the
    // position stays.
    bitmap.SetBounds(10, 10, 1, 1);
    metafile.SetBounds(70, 10, 1, 1);
    icon.SetBounds(180, 10, 1, 1);
    for (PictureView* view : {&bitmap, &metafile, &icon}) {
        view->SetAutoSize(true);
    }
    bitmap.LoadFromFile(folder + "\\picture.bmp");
    metafile.LoadFromFile(folder + "\\picture.wmf");
    icon.LoadStockIcon(StockIcon::Information);
    Window().Show();

    // The 40 x 30 bitmap, drawn pixel for pixel in a view that holds it with
    // less than a design pixel to spare: a navy frame of two pixels, red and
    // green quarters meeting at column 20.
    const Snapshot bits(WindowOf(bitmap));
    // The view's size is a whole number of design pixels and so has to round up: at a factor of
    // 1.5, 40 pixels are 26.67 design pixels, and 26 would give only 39 and cut off a column,
    // while 27 gives 40.5.
    EXPECT_GE(bits.Width(), 40);
    EXPECT_LT(bits.Width(), 40 + Device(1) + 1);
    EXPECT_GE(bits.Height(), 30);
    EXPECT_LT(bits.Height(), 30 + Device(1) + 1);
    EXPECT_EQ(bits.At(1, 1), colors::Navy);
    EXPECT_EQ(bits.At(2, 2), colors::Red);
    EXPECT_EQ(bits.At(19, 5), colors::Red);
    EXPECT_EQ(bits.At(20, 5), Rgb(0, 200, 0));
    // With 40 x 30 pixels and a frame of two, (37, 27) is the last pixel inside and column 38 the
    // first of the frame. A bitmap stretched by even one pixel would miss one of these.
    EXPECT_EQ(bits.At(37, 27), colors::Red);
    EXPECT_EQ(bits.At(38, 27), colors::Navy);

    // The metafile takes its design size and is drawn over all of it: its
    // green rectangle reaches into the bottom right corner.
    EXPECT_EQ(metafile.Bounds(), (Rect{70, 10, 96, 48}));
    const Snapshot lines(WindowOf(metafile));
    EXPECT_EQ(lines.Width(), Scale().ToDevice(metafile.Bounds()).width);
    // Measured from the corner of the snapshot, so it follows the scale. A metafile drawn at its
    // unscaled size would leave this spot empty on a denser screen.
    EXPECT_EQ(lines.At(lines.Width() - 3, lines.Height() - 3), Rgb(0, 192, 0));

    EXPECT_EQ(icon.Bounds(), (Rect{180, 10, 32, 32}));
    // Unlike the bitmap, the icon has a fixed design size of 32, so its window grows with the
    // screen.
    EXPECT_EQ(Snapshot(WindowOf(icon)).Width(), Scale().ToDevice(icon.Bounds()).width);
}

}  // namespace
}  // namespace zuv::ui::test

#endif  // _WIN32

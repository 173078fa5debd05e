// What only the Win32 backend shows: every control a real window named after
// it whose text is its caption, the windows' own state following the
// widgets, the gradient and transparent controls as painted, the keyboard
// handled by the dialog manager, common controls 6 from the manifest.
#ifdef _WIN32

#include "sys/win32/windows_api.h"

#include <commctrl.h>

#include "harness/fixtures.h"
#include "harness/harness.h"

#include <gtest/gtest.h>

#include "driver/window_search.h"
#include "ui/button.h"
#include "ui/check_list_box.h"
#include "ui/check_box.h"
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

HWND WindowOf(const Control& control) { return win32::Win32Backend::WindowOf(control); }

// A window's client area as it paints itself into a bitmap.
class Snapshot {
public:
    explicit Snapshot(HWND window) {
        RECT client;
        GetClientRect(window, &client);
        width_ = client.right;
        height_ = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width_, -height_, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(dc, bitmap);
        SendMessageA(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        pixels_.assign(pixels, pixels + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    // As a Windows colour value, 0x00BBGGRR.
    Color At(int x, int y) const {
        const std::uint32_t bgra = pixels_.at(static_cast<std::size_t>(y * width_ + x));
        return Rgb(static_cast<int>((bgra >> 16) & 0xFF), static_cast<int>((bgra >> 8) & 0xFF),
                   static_cast<int>(bgra & 0xFF));
    }
    int Height() const { return height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

class Win32WindowsTest : public ::testing::Test {
protected:
    Win32WindowsTest() : harness_(MakeWin32Harness()), form_(App(), "TZUV") {
        form_.SetCaption("ZUV32 - Setup");
        form_.SetBorderStyle(BorderStyle::ToolWindow);
        form_.SetClientSize(433, 263);
    }
    ~Win32WindowsTest() override {
        for (const std::string& problem : harness_->Problems()) {
            ADD_FAILURE() << problem;
        }
    }
    Application& App() { return harness_->App(); }
    sys::MemorySystem& Files() { return harness_->Files(); }
    Form& Window() { return form_; }

private:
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
        EXPECT_EQ(driver::TextOf(WindowOf(*control)), caption) << control->Name();
        EXPECT_EQ(driver::NameOf(WindowOf(*control)), control->Name());
    }
    // A flat button is a new, owner-drawn window: still named, still captioned.
    next.SetFlat(true);
    next.SetGlyph(StockGlyph::ArrowRight);
    EXPECT_EQ(driver::TextOf(WindowOf(next)), "&Next");
    EXPECT_EQ(driver::NameOf(WindowOf(next)), "next");
    EXPECT_EQ(GetParent(WindowOf(next)), WindowOf(bar));
    Window().Show();
    EXPECT_EQ(driver::FindTopLevel("ZUV32 - Setup", GetCurrentProcessId()), WindowOf(Window()));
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
    auto checked = [](const Control& control) { return SendMessageA(WindowOf(control), BM_GETCHECK, 0, 0) == BST_CHECKED; };

    reboot.SetChecked(true);
    launch.SetChecked(true);
    EXPECT_TRUE(checked(launch));
    EXPECT_FALSE(checked(reboot));
    box.SetChecked(true);
    EXPECT_TRUE(checked(box));

    bar.SetRange(0, 11);
    bar.SetPosition(4);
    EXPECT_EQ(SendMessageA(WindowOf(bar), PBM_GETPOS, 0, 0), 4);
    EXPECT_EQ(SendMessageA(WindowOf(bar), PBM_GETRANGE, FALSE, 0), 11);

    list.AddItem("Demo");
    list.AddItem("Uninstall");
    list.SetChecked(1, true);
    auto itemChecked = [&](int index) {
        return (SendMessageA(WindowOf(list), LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) >> 12) == 2;
    };
    EXPECT_FALSE(itemChecked(0));
    EXPECT_TRUE(itemChecked(1));

    group.SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(WindowOf(group)));
    reboot.Hide();
    EXPECT_FALSE(IsWindowVisible(WindowOf(reboot)));

    RECT client;
    GetClientRect(WindowOf(Window()), &client);
    EXPECT_EQ(client.right, 433);
    EXPECT_EQ(client.bottom, 263);
    RECT placed;
    GetWindowRect(WindowOf(group), &placed);
    MapWindowPoints(HWND_DESKTOP, WindowOf(Window()), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right - placed.left, 300);
}

TEST_F(Win32WindowsTest, TheGradientPaintsEveryRowInItsBandsColour) {
    GradientFill fill(Window(), "MainScreen");
    fill.SetBounds(0, 0, 64, 263);
    fill.SetFromColor(Rgb(200, 10, 0));
    fill.SetToColor(Rgb(0, 110, 255));
    fill.SetSteps(30);
    Window().Show();
    const Snapshot painted(WindowOf(fill));
    ASSERT_EQ(painted.Height(), 263);
    for (const GradientBand& band : fill.Bands()) {
        for (int row = band.top; row < band.bottom; ++row) {
            ASSERT_EQ(painted.At(32, row), band.color) << "row " << row;
        }
    }
    fill.SetFromColor(colors::BtnFace);
    EXPECT_EQ(Snapshot(WindowOf(fill)).At(5, 0), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Win32WindowsTest, TransparentControlsShowWhatLiesBehindThem) {
    GradientFill fill(Window(), "MainScreen");
    fill.SetAlign(Align::Client);
    fill.SetFromColor(colors::Blue);
    fill.SetToColor(colors::Black);
    Label footer(Window(), "Setup_Copyright");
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

    const int bottom = footer.Height() - 1;
    const int row = footer.Top() + bottom;
    Color behind = colors::White;
    for (const GradientBand& band : fill.Bands()) {
        if (band.top <= row && row < band.bottom) {
            behind = band.color;
        }
    }
    EXPECT_EQ(Snapshot(WindowOf(footer)).At(footer.Width() - 1, bottom), behind);
    EXPECT_EQ(Snapshot(WindowOf(plain)).At(plain.Width() - 1, bottom), GetSysColor(COLOR_BTNFACE));
    const Snapshot bitmap(WindowOf(picture));
    EXPECT_EQ(bitmap.At(0, 0), colors::Gray) << "the frame's colour is the bottom-left pixel's: see-through";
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
    PostMessageA(WindowOf(first), WM_KEYDOWN, VK_TAB, 1);
    App().ProcessMessages();
    EXPECT_EQ(GetFocus(), WindowOf(second)) << "Tab reaches into a panel";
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
        PostMessageA(GetFocus(), WM_KEYUP, key, 0xC0000001);
        App().ProcessMessages();
    };
    memo.SetFocus();
    press(VK_RETURN);
    EXPECT_EQ(accepted, 1) << "Enter presses the default button";
    memo.SetFocus();
    press(VK_ESCAPE);
    EXPECT_EQ(cancelled, 1) << "Esc presses the cancel button";
    EXPECT_TRUE(IsWindow(WindowOf(page))) << "and closes no window";
    memo.SetFocus();
    press(VK_TAB);
    EXPECT_EQ(GetFocus(), WindowOf(accept)) << "Tab leaves the memo";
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
    EXPECT_EQ(WindowOf(next), flatWindow);
    plain.SetDefault(true);
    EXPECT_EQ(GetWindowLongPtrA(WindowOf(plain), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
}

TEST_F(Win32WindowsTest, CommonControlsSixComeFromTheManifest) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, MAX_PATH);
    std::string lower = path;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_NE(lower.find("common-controls_6595b64144ccf1df_6."), std::string::npos) << path;
}

}  // namespace
}  // namespace zuv::ui::test

#endif  // _WIN32

// The wizard's pages and the Select Directory dialog as laid out by each
// backend, its text measured in its fonts: no control reaches outside the
// page, box or bar that holds it, so no text is cut off. On the win32
// backend each page is also saved as an image of the real window in the
// build tree (tests/wizard-pages/), for review.
#include <gtest/gtest.h>

#include <string>

#include "wizard_fixture.h"

#ifdef _WIN32
#include "sys/win32/windows_api.h"

#include <fstream>
#include <vector>

#include "ui/win32/win32_backend.h"
#endif

namespace zuv::wizard::test {
namespace {

#ifdef _WIN32
// The window as it is on the screen, as a 24-bit BMP file.
void SaveImage(const ui::Form& form, const std::string& file) {
    HWND window = ui::win32::Win32Backend::WindowOf(form);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT area;
    GetWindowRect(window, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    BitBlt(dc, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<char> pixels(static_cast<std::size_t>((width * 3 + 3) / 4 * 4 * height));
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
              DIB_RGB_COLORS);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    const DWORD offset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    const BITMAPFILEHEADER fileHeader{0x4D42, static_cast<DWORD>(offset + pixels.size()), 0, 0, offset};
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&fileHeader), sizeof fileHeader);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}
#endif

class WizardLayout : public WizardTest {
protected:
    // Every showing control lies inside the client area of what holds it.
    void ExpectInside(const ui::Container& container) {
        const ui::Rect area = container.ClientRect();
        for (const ui::Control* control : container.Controls()) {
            if (!control->Visible()) {
                continue;
            }
            EXPECT_TRUE(control->Left() >= area.left && control->Top() >= area.top &&
                        control->Left() + control->Width() <= area.left + area.width &&
                        control->Top() + control->Height() <= area.top + area.height)
                << control->Name() << " (" << control->Left() << ", " << control->Top() << ", " << control->Width()
                << " x " << control->Height() << ") reaches outside " << container.Name() << " (" << area.width
                << " x " << area.height << ")";
            if (const auto* inner = dynamic_cast<const ui::Container*>(control)) {
                ExpectInside(*inner);
            }
        }
    }
    void Review(const ui::Form& form, [[maybe_unused]] const std::string& name) {
        ExpectInside(form);
#ifdef _WIN32
        if (GetParam().name == std::string("win32")) {
            for (int i = 0; i < 30; ++i) {
                App().ProcessMessages();
                Sleep(20);
            }
            CreateDirectoryA("wizard-pages", nullptr);
            SaveImage(form, "wizard-pages\\" + name + ".bmp");
        }
#endif
    }
};
ZUV_ON_EVERY_BACKEND(WizardLayout);

TEST_P(WizardLayout, NothingReachesOutsideItsPageOrBox) {
    PutLicence(workLicence, WrappingLicence() + "\r\n" + twoLineLicence);
    state.FolderName = "Sample Product";
    state.WorkStationPrompt = true;
    state.LaunchProgram = "<INSTALLDIR>sample.exe";
    state.ShortcutEntries = {"Sample Product~<INSTALLDIR>sample.exe~X~X~<INSTALLDIR>sample.exe~Sample Product",
                             "Read Me~<SUB1>readme.txt~~X~<SUB1>readme.txt~Sample Product"};
    TZUV& wizard = Start();
    const char* const names[] = {"0-welcome", "1-licence", "2-destination", "3-folders", "4-install-type", "5-ready"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Review(wizard, name);
        if (Page() != TZUV::ReadyPage) {
            User().Click(Page() == TZUV::LicencePage ? wizard.accept : wizard.next);
        }
    }
    wizard.Notebook1.SetPageIndex(TZUV::ProgressPage);
    Review(wizard, "6-install");
    Form3().Show();
    Review(Form3(), "7-select-directory");
}

}  // namespace
}  // namespace zuv::wizard::test

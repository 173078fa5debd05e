// The widget gallery, a Windows program for the GUI tests: every widget on
// one form, its files (pictures, a licence text, a few directories) on a
// machine in memory.
#include "sys/win32/windows_api.h"

#include "gallery/gallery_form.h"
#include "harness/fixtures.h"
#include "sys/memory/memory_system.h"
#include "ui/application.h"
#include "ui/win32/win32_backend.h"

int main() {
    using namespace zuv::ui;
    zuv::sys::MemorySystem files;
    const std::string folder = test::AddFixtures(files);
    for (const char* directory : {"C:\\Program Files\\ZUV Demo\\bin", "C:\\Program Files\\Accessories"}) {
        test::MakeDirectories(files, directory);
    }
    files.SetCurrentDirectory("C:\\Program Files");
    win32::Win32Backend backend;
    Application app(backend, files);
    app.SetTitle("ZUV Gallery");
    app.CreateForm<gallery::GalleryForm>(folder);
    app.Run();
    return 0;
}

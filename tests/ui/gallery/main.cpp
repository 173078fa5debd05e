// The widget gallery, a Windows program for the GUI tests: every widget on
// one form, its files (pictures, a licence text, a few directories) in a
// file table in memory.
#include "gallery/gallery_form.h"
#include "harness/file_table.h"
#include "harness/fixtures.h"
#include "ui/application.h"
#include "ui/win32/create_backend.h"

int main() {
    using namespace zuv::ui;
    test::FileTable files;
    const std::string folder = test::AddFixtures(files);
    for (const char* directory :
         {"C:\\Program Files\\ZUV Demo\\bin", "C:\\Program Files\\Accessories", "C:\\WINDOWS\\Temp"}) {
        files.AddDirectory(directory);
    }
    files.SetCurrentDirectory("C:\\Program Files");
    const auto backend = win32::CreateBackend();
    Application app(*backend, files);
    app.SetTitle("ZUV Gallery");
    app.CreateForm<gallery::GalleryForm>(folder);
    app.Run();
    return 0;
}

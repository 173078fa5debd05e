// install.exe's entry point: the real Windows API and window system under
// the setup run. COM is initialised here, on the one GUI thread, for the
// shell links the run writes.
#include "sys/win32/windows_api.h"

#include <objbase.h>

#include <string>
#include <vector>

#include "app/setup_program.h"
#include "sys/platform.h"
#include "ui/application.h"
#include "ui/win32/win32_backend.h"

int main(int argc, char** argv) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    {
        const auto system = zuv::sys::CreatePlatformSystem();
        zuv::ui::win32::Win32Backend backend;
        zuv::ui::Application app(backend, *system);
        zuv::app::RunSetup(app, *system, arguments);
    }
    CoUninitialize();
    return 0;
}

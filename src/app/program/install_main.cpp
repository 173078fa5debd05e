// install.exe's entry point: the command line read as Windows gives it, and
// the real Windows API under the setup run, with real windows, or with none
// for /VERYSILENT. COM is initialised here, on the one GUI thread, for the
// shell links the run writes.
#include "sys/win32/windows_api.h"

#include <objbase.h>

#include <exception>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/setup_program.h"
#include "sys/platform.h"
#include "sys/win32/dll_search.h"
#include "sys/win32/error_line.h"
#include "ui/application.h"
#include "ui/headless/headless_backend.h"
#include "ui/win32/win32_backend.h"

namespace {

using namespace zuv;

int Run(const app::CommandLine& parsed) {
    const auto system = sys::CreatePlatformSystem();
    if (parsed.options.verySilent) {
        // No window at all: the forms run without a window system. A
        // question still reaches the user, unless /SUPPRESSMSGBOXES answers
        // it, through the system's own boxes.
        ui::headless::HeadlessBackend backend;
        ui::Application app(backend, *system);
        std::unique_ptr<ui::win32::Win32Backend> boxes;
        return app::RunSetup(app, *system, parsed, [&boxes](const ui::MessageBoxSpec& box) {
            if (!boxes) boxes = std::make_unique<ui::win32::Win32Backend>();
            return boxes->ShowMessageBox(box);
        });
    }
    ui::win32::Win32Backend backend;
    ui::Application app(backend, *system);
    return app::RunSetup(app, *system, parsed);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    // Before any DLL beyond kernel32 and the C runtime is loaded.
    sys::win32::RestrictDllSearchToSystemDirectory();
    // The arguments as typed: "/D=" takes the rest of the line literally.
    const app::CommandLine parsed = app::ParseCommandLine(commandLine != nullptr ? commandLine : "");
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int exitCode = app::CouldNotStartCode;
    // The run logs and ends what fails inside it; this is for what fails
    // around it (a window system that cannot start), which must still end
    // with an exit code of ours, not in std::terminate.
    try {
        exitCode = Run(parsed);
    } catch (const std::exception& error) {
        sys::win32::WriteErrorLine(std::string("Setup failed: ") + error.what());
    } catch (...) {
        sys::win32::WriteErrorLine("Setup failed: Unknown error");
    }
    CoUninitialize();
    return exitCode;
}

// uninstaller.exe: removes an installed product as its uninstall record,
// "uninstall.cfg" beside the program, lists it. Started as the Add/Remove
// Programs entry starts it, the product's title after the program's path:
//   "C:\Program Files\Sample\uninstaller.exe" Sample 1.0 [/S] [/LOG="file"]
// /S removes without any window or question. Exit codes: 0 removed, 1
// nothing to do or refused, 2 the user said No, 3 something is left.
#include "sys/win32/windows_api.h"

#include <exception>
#include <memory>
#include <string>

#include "shell/setup_log.h"
#include "sys/win32/dll_search.h"
#include "sys/win32/error_line.h"
#include "sys/win32/win32_system.h"
#include "ui/application.h"
#include "ui/headless/headless_backend.h"
#include "ui/win32/win32_backend.h"
#include "uninstaller/command_line.h"
#include "uninstaller/program/finisher.h"
#include "uninstaller/uninstall_run.h"

namespace {

using namespace zuv;
using namespace zuv::uninstaller;

constexpr const char* ApplicationTitle = "ZUV - Uninstall";

ExitCode Run(ui::Backend& backend, sys::System& system, const CommandLine& line) {
    ui::Application app(backend, system);
    app.SetTitle(ApplicationTitle);
    // No window and no question: the result is the exit code and the log.
    if (line.silent) app.SetPromptAnswerer(UnattendedAnswers(line.title), true);
    std::unique_ptr<shell::SetupLog> log = std::make_unique<shell::NoLog>();
    if (line.logFile) {
        auto file = std::make_unique<shell::FileLog>(system, *line.logFile);
        if (!file->Opened()) {
            app.ShowMessage("The log file " + *line.logFile + " cannot be created: " +
                                sys::ErrorText(system.LastError()) + ". Nothing was removed.",
                            ui::MessageKind::Notice);
            return NothingToDo;
        }
        log = std::move(file);
    }
    FinisherRemoval removal(system);
    return RunUninstaller(app, system, line, *log, removal);
}

int RunProgram(const std::string& commandLine) {
    sys::Win32System system;
    const CommandLine line = ParseCommandLine(commandLine, [&system](const std::string& path) {
        const auto attributes = system.GetAttributes(path);
        return attributes && (*attributes & sys::attr::Directory) == 0;
    });
    if (line.silent) {
        ui::headless::HeadlessBackend backend;
        return Run(backend, system, line);
    }
    ui::win32::Win32Backend backend;
    return Run(backend, system, line);
}

}  // namespace

int main() {
    // Before any DLL beyond kernel32 and the C runtime is loaded.
    sys::win32::RestrictDllSearchToSystemDirectory();
    const std::string commandLine = GetCommandLineA();
    if (IsFinisherCommand(commandLine)) return RunFinisher(commandLine);
    // What fails around the removal (a window system that cannot start)
    // still ends with an exit code of ours, not in std::terminate.
    try {
        return RunProgram(commandLine);
    } catch (const std::exception& error) {
        sys::win32::WriteErrorLine(std::string("Uninstall failed: ") + error.what());
    } catch (...) {
        sys::win32::WriteErrorLine("Uninstall failed: Unknown error");
    }
    return NothingToDo;
}

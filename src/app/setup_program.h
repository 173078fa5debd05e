// The setup run as a whole: the four windows created in their order (the
// main screen, the Select Directory dialog, the wizard, the preparing
// window), wired to one another, the command line's switches applied, and
// the message loop run until the main screen closes. The entry point of
// install.exe calls it with the real Windows API and window system; the
// tests with a machine in memory and the headless backend.
#pragma once

#include <functional>

#include "app/command_line.h"
#include "sys/system.h"
#include "ui/application.h"

namespace zuv::app {

inline constexpr const char* ApplicationTitle = "ZUV - Setup";

// install.exe's exit codes, as administrators know them from other
// installers. A run whose restart was kept back (by /NORESTART, or by the
// user) ends with the code /RESTARTEXITCODE gives, if any; without it, a
// restart that files in use need ends with RestartNeededCode.
enum ExitCode : int {
    InstalledCode = 0,        // installed, or the switches shown
    CouldNotStartCode = 1,    // a command line that cannot be understood, a directory that is not there
    CancelledCode = 2,        // cancelled, declined or aborted before installing
    InstallFailedCode = 4,    // the installation ended with an error
    ExpansionFailedCode = 7,  // the set could not be expanded
    IncompleteCode = 9,       // installed to the end, but some files, folders or shortcuts were not
    // Installed, with files in use replaced only when Windows restarts
    // (Windows' own ERROR_SUCCESS_REBOOT_REQUIRED, which deployment tools
    // know).
    RestartNeededCode = 3010,
};

// Shows a message box to the user and returns the button pressed.
using ShowBox = std::function<ui::ModalResult(const ui::MessageBoxSpec& box)>;

// showBox: where the run's questions go when somebody may be asked; by
// default the application's own window system.
int RunSetup(ui::Application& app, sys::System& system, const CommandLine& commandLine, ShowBox showBox = {});

}  // namespace zuv::app

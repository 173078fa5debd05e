#include "app/setup_program.h"

#include <memory>

#include "app/main_screen.h"
#include "media/preparing_form.h"
#include "shell/setup_log.h"
#include "wizard/select_directory_form.h"
#include "wizard/wizard_form.h"

namespace zuv::app {

namespace {

const char* ButtonName(ui::ModalResult result) {
    switch (result) {
        case ui::ModalResult::Ok:
            return "OK";
        case ui::ModalResult::Cancel:
            return "Cancel";
        case ui::ModalResult::Abort:
            return "Abort";
        case ui::ModalResult::Retry:
            return "Retry";
        case ui::ModalResult::Ignore:
            return "Ignore";
        case ui::ModalResult::Yes:
            return "Yes";
        case ui::ModalResult::No:
            return "No";
        case ui::ModalResult::None:
            break;
    }
    return "nothing";
}

std::string OnOneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return text;
}

// Every question of the run goes through here: an unattended run answers it
// with the box's default, any other asks the user; the log notes both.
void RouteQuestions(ui::Application& app, const SetupOptions& options, const ShowBox& showBox, shell::SetupLog& log) {
    const bool suppress = options.suppressMsgBoxes;
    app.SetPromptAnswerer(
        [suppress, showBox, &log](const ui::MessageBoxSpec& box) {
            const ui::ModalResult answer = suppress ? ui::DefaultAnswer(box.kind) : showBox(box);
            log.Write("Asked \"" + OnOneLine(box.text) + "\": " + ButtonName(answer) + (suppress ? " (unattended)" : ""));
            return answer;
        },
        suppress);
}

// The switches' choices, made on the wizard once it shows (after it has set
// its own from the script); an unattended run then installs at once.
void PlayWizard(wizard::TZUV& wizard, const SetupOptions& options) {
    if (options.destination) wizard.Label1.SetCaption(*options.destination);
    if (options.networkOnly) (*options.networkOnly ? wizard.min : wizard.full).SetChecked(true);
    if (!options.silent && !options.verySilent) return;
    // The pages are passed as a user passes them, so that each does what
    // entering it does (the folders page checks every offered shortcut).
    // Install is clicked as the message loop delivers it: a failure shows
    // its error box (answered like any other question) and the run goes on.
    if (wizard.LeadToReadyPage()) wizard.App().DispatchEvent([&wizard] { wizard.install.Click(); });
    // Nobody is there to close a wizard that stopped short of installing or
    // that an error left on its progress page.
    if (wizard.Result() != wizard::InstallResult::Completed) wizard.Close();
}

int ExitCodeOf(const TMainSetup& mainSetup, const SetupOptions& options) {
    switch (mainSetup.End()) {
        case SetupEnd::CouldNotStart:
            return CouldNotStartCode;
        case SetupEnd::Cancelled:
            return CancelledCode;
        case SetupEnd::ExpansionFailed:
            return ExpansionFailedCode;
        case SetupEnd::InstallFailed:
            return InstallFailedCode;
        case SetupEnd::Incomplete:
            return IncompleteCode;
        case SetupEnd::Installed:
            break;
    }
    if (!mainSetup.RestartKeptBack()) return InstalledCode;
    if (options.restartExitCode) return *options.restartExitCode;
    return mainSetup.RestartNeeded() ? RestartNeededCode : InstalledCode;
}

int RunWindows(ui::Application& app, sys::System& system, const SetupOptions& options, shell::SetupLog& log) {
    const wizard::TZUV* installing = nullptr;
    TMainSetup* mainScreen = nullptr;
    try {
        TMainSetup& mainSetup = app.CreateForm<TMainSetup>(system, options.directory, log);
        mainScreen = &mainSetup;
        wizard::TForm3& form3 = app.CreateForm<wizard::TForm3>();
        wizard::TZUV& wizard = app.CreateForm<wizard::TZUV>(system, mainSetup.State(), form3, mainSetup, log);
        installing = &wizard;
        media::TUnzip& unzip = app.CreateForm<media::TUnzip>(
            system, mainSetup.State(),
            media::PreparingHooks{[&mainSetup] { mainSetup.EmptyWorkDir(); },
                                  [&mainSetup] { mainSetup.ShowPicturePanel(); },
                                  [&wizard] { wizard.reboot.SetChecked(false); }},
            log);
        mainSetup.Attach(wizard, unzip);
        mainSetup.NoRestart = options.noRestart;
        wizard.MakeIcons = !options.noIcons;
        // The switches act first; whoever played the user before still does.
        app.SetModalPlayer([&wizard, &options, user = app.GetModalPlayer()](ui::Form& form) {
            if (&form == &wizard) PlayWizard(wizard, options);
            if (user) user(form);
        });
        app.Run();
        return ExitCodeOf(mainSetup, options);
    } catch (const ui::ScriptFailure&) {
        throw;
    } catch (const std::exception& error) {
        // What no handler of the run could take (the window system failing
        // it, a fault of the program) ends it here, told to the user and the
        // log; the exit code says whether the installation had begun.
        log.Write(std::string("Setup failed: ") + error.what());
        // The main screen's close may never have come: the work directory
        // goes all the same.
        if (mainScreen != nullptr) mainScreen->EmptyWorkDir();
        app.ShowException(error);
        return installing != nullptr && installing->Result() == wizard::InstallResult::Failed ? InstallFailedCode
                                                                                                : CouldNotStartCode;
    }
}

}  // namespace

int RunSetup(ui::Application& app, sys::System& system, const CommandLine& commandLine, ShowBox showBox) {
    const SetupOptions& options = commandLine.options;
    app.SetTitle(ApplicationTitle);
    if (!showBox) showBox = [&app](const ui::MessageBoxSpec& box) { return app.GetBackend().ShowMessageBox(box); };

    std::unique_ptr<shell::SetupLog> log = std::make_unique<shell::NoLog>();
    if (!options.logFile.empty()) {
        auto file = std::make_unique<shell::FileLog>(system, options.logFile);
        if (!file->Opened()) {
            RouteQuestions(app, options, showBox, *log);
            app.ShowMessage("The log file " + options.logFile + " cannot be created.", ui::MessageKind::Notice);
            return CouldNotStartCode;
        }
        log = std::move(file);
    }
    RouteQuestions(app, options, showBox, *log);
    if (!commandLine.error.empty()) {
        log->Write("The command line cannot be understood: " + commandLine.error);
        app.ShowMessage(commandLine.error + "\r\n\r\n" + SwitchesHelp(), ui::MessageKind::Notice);
        return CouldNotStartCode;
    }
    if (options.help) {
        app.ShowMessage(SwitchesHelp(), ui::MessageKind::Notice);
        return InstalledCode;
    }
    const int code = RunWindows(app, system, options, *log);
    log->Write("Setup ended with exit code " + std::to_string(code));
    return code;
}

}  // namespace zuv::app

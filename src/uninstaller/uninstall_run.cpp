/*
 * Runs one removal from start to exit code. The checks come first and each can end the run early:
 * a title, a readable record beside the program, a record for that same title, then the user's
 * Yes. After that the record is turned into steps, and the form carries them out inside the
 * application's loop, which blocks until the run is over. The exit code is then read from the
 * form.
 */
#include "uninstaller/uninstall_run.h"

#include "uninstaller/removal_report.h"
#include "uninstaller/removal_safety.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/remover.h"
#include "uninstaller/uninstall_form.h"
#include "wizard/uninstall_record.h"

namespace zuv::uninstaller {

std::string RemovalQuestion(const std::string& title) { return "Remove " + title + " and all of its components?"; }

// The answerer recognises the question by its exact text, so it must be built by the same function
// that RunUninstaller asks with. The lambda holds its own copy, so title need not outlive this
// call.
ui::Application::PromptAnswerer UnattendedAnswers(const std::string& title) {
    return [question = RemovalQuestion(title)](const ui::MessageBoxSpec& box) {
        return box.text == question ? ui::ModalResult::Yes : ui::DefaultAnswer(box.kind);
    };
}

ExitCode RunUninstaller(ui::Application& app, sys::System& system, const CommandLine& commandLine,
                        shell::SetupLog& log, ProgramRemoval& programRemoval) {
    const InstallPlaces places = PlacesOf(system.GetProgramFile());
    const std::string& title = commandLine.title;
    const auto refuse = [&](const std::string& text) {
        log.Write("Nothing removed: " + text);
        app.ShowMessage(text, ui::MessageKind::Notice);
        return NothingToDo;
    };
    if (title.empty()) {
        return refuse("No product was named. Start the uninstaller from the list of installed programs, or give "
                      "the product's title after the uninstaller's name.");
    }
    const auto record = wizard::ReadUninstallRecord(system, places.recordFile);
    if (!record) {
        // Fetched straight after the failed read, before logging or a message box can make system
        // calls that replace the reason.
        const sys::Error error = system.LastError();
        if (error == sys::Error::FileNotFound || error == sys::Error::PathNotFound) {
            return refuse("There is nothing to remove: the uninstall record " + places.recordFile + " is missing.");
        }
        return refuse("The uninstall record " + places.recordFile + " cannot be read: " + sys::ErrorText(error) + ".");
    }
    // The comparison is exact, including case: a record for "Acme" refuses a command line naming
    // "ACME".
    if (record->title != title) {
        return refuse("The uninstall record " + places.recordFile + " is that of \"" + record->title +
                      "\", not of \"" + title + "\". Nothing was removed.");
    }
    log.Write("Uninstalling " + title + " as " + places.recordFile + " records it");
    if (app.ShowMessage(RemovalQuestion(title), ui::MessageKind::Confirmation) != ui::ModalResult::Yes) {
        log.Write("Nothing removed: the user chose to keep " + title);
        return Declined;
    }
    // The form keeps references to remover and report, so these locals must stay alive until Run
    // has returned and the result has been read.
    const RemovalSafety safety(system, places.installDir, record->folders);
    RemovalReport report(log);
    Remover remover(system, safety, places, programRemoval, report);
    auto& form = app.CreateForm<TUninstallForm>(title, PlanRemoval(*record, places), remover, report);
    app.Run();
    log.Write(form.Result() == Done ? "Done" : "Done, but some items are left");
    return form.Result();
}

}  // namespace zuv::uninstaller

#include "plan/plan_machine.h"

#include "shell/install_script.h"
#include "shell/path_parts.h"
#include "shell/setup_log.h"
#include "shell/windows_dir.h"
#include "shell/private_temp_dir.h"
#include "sys/ascii.h"
#include "ui/application.h"
#include "ui/headless/headless_backend.h"
#include "wizard/file_entry.h"
#include "wizard/select_directory_form.h"
#include "wizard/wizard_form.h"

namespace zuv::plan {

namespace {

constexpr const char* EveryDrive = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

class EventLog final : public shell::SetupLog {
public:
    explicit EventLog(std::vector<EngineEvent>& events) : events_(events) {}
    void Write(const std::string& line) override { events_.push_back({EngineEvent::Kind::Log, line}); }

private:
    std::vector<EngineEvent>& events_;
};

// The shell's folders lie on a drive that neither the settings nor the
// script name, so that whatever the installation puts below them was put
// there for the shell.
char ShellFolderDrive(const PlanInput& input, const std::string& systemDir) {
    const std::string named = sys::UpperAscii(input.script + "|" + input.settings.windowsDir + "|" + systemDir + "|" +
                                              input.settings.destination);
    for (char drive = 'Z'; drive > 'C'; --drive) {
        if (named.find(std::string{drive, ':'}) == std::string::npos) return drive;
    }
    return 'Z';
}

// Each folder for every user and for the current one alike, so that the
// shortcut maker takes it whichever it prefers.
std::vector<FolderName> PlaceShellFolders(sys::MemorySystem& machine, char drive) {
    using sys::ShellFolder;
    const std::string root{drive, ':', '\\'};
    const struct {
        ShellFolder common;
        ShellFolder own;
        FolderName name;
    } folders[] = {
        {ShellFolder::CommonDesktop, ShellFolder::Desktop, {root + "Desktop", "<Desktop>"}},
        {ShellFolder::CommonStartMenu, ShellFolder::StartMenu, {root + "Start Menu", "<Start Menu>"}},
        {ShellFolder::CommonPrograms, ShellFolder::Programs, {root + "Programs", "<Programs>"}},
    };
    std::vector<FolderName> names;
    for (const auto& folder : folders) {
        machine.SetShellFolder(folder.common, folder.name.path);
        machine.SetShellFolder(folder.own, folder.name.path);
        names.push_back(folder.name);
    }
    return names;
}

// What the preparing stage writes into the work directory besides the
// setup's own two files: every member of the set by its bare name or,
// without the set, every file the script lists.
std::vector<std::string> WorkFiles(const PlanInput& input, const shell::SetupState& state) {
    std::vector<std::string> names;
    if (input.setMembers) {
        for (const SetMember& member : *input.setMembers) names.push_back(shell::ExtractFileName(member.storedName));
        return names;
    }
    for (const auto* list : {&state.FileEntries, &state.WorkstationFileEntries}) {
        for (const std::string& entry : *list) names.push_back(wizard::SplitFileEntry(entry).name);
    }
    return names;
}

// The forms install.exe makes, over the headless backend: the script read
// and the wizard preset, the work directory filled, the wizard led to its
// ready page and Install pressed. The forms are gone when it returns.
void RunSetup(EngineRun& run, const PlanInput& input, const std::vector<std::string>& existingFiles) {
    const PlanSettings& settings = input.settings;
    sys::MemorySystem& machine = *run.machine;
    shell::SetupState& state = run.state;
    ui::headless::HeadlessBackend backend;
    backend.SetDrives(EveryDrive);
    ui::Application app(backend, machine);
    EventLog log(run.events);
    ui::Form& mainScreen = app.CreateForm<ui::Form>(std::string("MainSetup"));
    mainScreen.SetBounds(0, 0, app.ScreenSize().width, app.ScreenSize().height);
    wizard::TForm3& form3 = app.CreateForm<wizard::TForm3>();
    wizard::TZUV& wizard = app.CreateForm<wizard::TZUV>(machine, state, form3, mainScreen, log);

    shell::ScriptLook look;
    shell::ReadInstallScript(machine, state, look);
    wizard.PresetFromScript();
    for (const std::string& name : WorkFiles(input, state)) {
        if (!name.empty()) machine.PutFile(state.WorkDir + "\\" + name, "");
    }
    for (const std::string& path : existingFiles) machine.PutFile(path, "");

    bool installing = false;
    std::string lastBox;  // on the way to the ready page
    // Yes to the question whether to overwrite a file, and to Browse's
    // whether to install into the directory chosen; from Install on, every
    // box is kept among the events.
    app.SetPromptAnswerer(
        [&](const ui::MessageBoxSpec& box) {
            if (installing) run.events.push_back({EngineEvent::Kind::Box, box.text});
            lastBox = box.text;
            return box.kind == ui::MessageKind::Confirmation ? ui::ModalResult::Yes : ui::DefaultAnswer(box.kind);
        },
        true);
    app.SetModalPlayer([&](ui::Form& form) {
        if (&form != &form3) return;
        form3.Edit1.SetText(settings.destination);
        form3.BitBtn1.Click();
    });

    wizard.Show();
    // On the destination page, Browse to the chosen destination when one is given.
    const bool ready = wizard.LeadToReadyPage([&](int page) {
        if (page == wizard::TZUV::DestinationPage && !settings.destination.empty()) wizard.browse.Click();
    });
    if (!ready) {
        run.failure = "The wizard does not lead on to its ready page" + (lastBox.empty() ? "" : ": " + lastBox);
        return;
    }
    (settings.networkOnly ? wizard.min : wizard.full).SetChecked(true);
    installing = true;
    try {
        wizard.install.Click();
    } catch (const Exception& error) {
        run.failure = error.Message();
    }
}

}  // namespace

EngineRun InstallOnMachine(const PlanInput& input, const std::vector<std::string>& existingFiles) {
    const PlanSettings& settings = input.settings;
    const std::string systemDir = settings.systemDir.empty() ? settings.windowsDir + "\\SYSTEM32" : settings.systemDir;

    EngineRun run;
    run.machine = std::make_unique<sys::MemorySystem>();
    sys::MemorySystem& machine = *run.machine;
    // Any drive a directory of the script names is there to be written to.
    for (const char* drive = EveryDrive; *drive != '\0'; ++drive) machine.AddDrive(*drive);
    machine.SetWindowsDirectory(settings.windowsDir);
    machine.SetSystemDirectory(systemDir);
    run.shellFolders = PlaceShellFolders(machine, ShellFolderDrive(input, systemDir));

    // The main screen's start-up: the system drive follows from the Windows
    // directory, and the work directory is made as install.exe makes it.
    // The script is read where the preparing stage copies it, so the work
    // directory is the source too.
    const std::string windowsDir = shell::GetWindowsDir(machine);
    run.state.SystemDrive = windowsDir.substr(0, 3);
    run.state.WorkDir = shell::MakeWorkDir(machine);
    run.state.SourceDir = run.state.WorkDir + "\\";
    machine.PutFile(run.state.WorkDir + "\\install.cfg", input.script);
    machine.PutFile(run.state.WorkDir + "\\install.exe", "");
    machine.SetCurrentDirectory(run.state.WorkDir);

    RunSetup(run, input, existingFiles);
    return run;
}

}  // namespace zuv::plan

// zuvset plan against an installation: the sample product's script and set
// are planned, then installed by the wizard and engine as install.exe runs
// them, on a memory machine of the ordinary layout (shortcuts in the
// Windows directory's shell folders) with every planned file already there,
// and what the plan says is compared with what that installation did and
// left behind: the same directories, files, links, INI values, record,
// registry values and launch, in the same order.
#include "plan/plan.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "shell/install_script.h"
#include "shell/setup_log.h"
#include "support/test_paths.h"
#include "sys/memory/memory_system.h"
#include "wizard/select_directory_form.h"
#include "wizard/shell_folders.h"
#include "wizard/uninstall_record.h"
#include "wizard/wizard_form.h"

namespace zuv::plan {
namespace {

using ::testing::ElementsAreArray;
using ::testing::SizeIs;

constexpr const char* SourceDir = "C:\\Setup\\";
constexpr const char* WorkDir = "C:\\WINDOWS\\Temp\\z";

std::string SampleScript() {
    std::ifstream file(test::SourcePath("samples/product/install.cfg"), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The sample product's set as samples/product/product.manifest packs it,
// with the uninstaller added.
std::vector<SetMember> SampleSet() {
    return {{"sample.exe", 17}, {"logo.gif", 3489}, {"readme.txt", 716}, {"license.txt", 498}, {"uninstaller.exe", 14}};
}

std::string WorkBytes(const std::string& name) { return "bytes of " + name; }

class LinesLog final : public shell::SetupLog {
public:
    void Write(const std::string& line) override { lines.push_back(line); }
    // The rest of every line that begins with start, in order.
    std::vector<std::string> After(const std::string& start) const {
        std::vector<std::string> rests;
        for (const std::string& line : lines) {
            if (line.starts_with(start)) rests.push_back(line.substr(start.size()));
        }
        return rests;
    }
    std::vector<std::string> lines;
};

struct Case {
    const char* name;
    bool networkOnly;
};

class PlanMatchesInstallation : public ::testing::TestWithParam<Case> {
protected:
    PlanMatchesInstallation() : user_(ui::test::MakeHeadlessHarness()), machine_(user_->Files()) {}
    void TearDown() override {
        for (const std::string& problem : user_->Problems()) ADD_FAILURE() << problem;
    }

    Plan MakeSamplePlan() {
        PlanInput input;
        input.script = SampleScript();
        input.setMembers = SampleSet();
        input.settings.networkOnly = GetParam().networkOnly;
        return MakePlan(input);
    }

    // install.exe after its preparing stage: the script read from the
    // source directory, the work directory filled from the set, the forms
    // made and the wizard led to its ready page. Every file the plan lists
    // is there already, and each question the plan foresees is answered Yes.
    void Install(const Plan& plan) {
        machine_.PutFile(std::string(SourceDir) + "install.cfg", SampleScript());
        machine_.SetCurrentDirectory(SourceDir);
        state_.SourceDir = SourceDir;
        state_.WorkDir = WorkDir;
        state_.SystemDrive = "C:\\";
        machine_.PutFile(std::string(WorkDir) + "\\install.exe", WorkBytes("install.exe"));
        machine_.PutFile(std::string(WorkDir) + "\\install.cfg", WorkBytes("install.cfg"));
        for (const SetMember& member : SampleSet()) {
            machine_.PutFile(std::string(WorkDir) + "\\" + member.storedName, WorkBytes(member.storedName));
        }
        for (const PlannedFile& file : plan.files) {
            machine_.PutFile(file.target, "an earlier installation's file");
            if (file.asks) {
                const std::string name = file.target.substr(file.target.rfind('\\') + 1);
                user_->AnswerBox("File Already Exists (" + name + ")", ui::ModalResult::Yes);
            }
        }

        ui::Application& app = user_->App();
        ui::Form& mainScreen = app.CreateForm<ui::Form>(std::string("MainSetup"));
        wizard::TForm3& form3 = app.CreateForm<wizard::TForm3>();
        wizard::TZUV& wizard = app.CreateForm<wizard::TZUV>(machine_, state_, form3, mainScreen, log_);
        shell::ScriptLook look;
        shell::ReadInstallScript(machine_, state_, look);
        wizard.PresetFromScript();
        wizard.Show();
        for (int step = 0; step < 10 && wizard.Notebook1.PageIndex() != wizard::TZUV::ReadyPage; ++step) {
            const bool licence = wizard.Notebook1.PageIndex() == wizard::TZUV::LicencePage;
            user_->Click(licence ? wizard.accept : wizard.next);
        }
        ASSERT_EQ(wizard.Notebook1.PageIndex(), wizard::TZUV::ReadyPage);
        // The install type as an unattended install sets it: the sample does
        // not show the page where the user would choose it.
        (GetParam().networkOnly ? wizard.min : wizard.full).SetChecked(true);
        user_->Click(wizard.install);
    }

    // A path below the machine's shell folders, named as the plan names
    // them (Programs before the Start menu it lies in).
    std::string Named(const std::string& path) {
        const wizard::ShellFolders folders = wizard::FindShellFolders(machine_);
        for (const auto& [folder, name] : {std::pair{folders.programs, "<Programs>"},
                                           std::pair{folders.desktop, "<Desktop>"},
                                           std::pair{folders.startMenu, "<Start Menu>"}}) {
            if (path.starts_with(folder + "\\")) return name + path.substr(folder.size());
        }
        return path;
    }

    std::unique_ptr<ui::test::Harness> user_;
    sys::MemorySystem& machine_;
    shell::SetupState state_;
    LinesLog log_;
};

TEST_P(PlanMatchesInstallation, DirectoriesAndFiles) {
    const Plan plan = MakeSamplePlan();
    ASSERT_EQ(plan.failure, "");
    Install(plan);

    std::vector<std::string> planned;
    for (const PlannedDirectory& dir : plan.directories) planned.push_back(dir.tag + " to " + dir.directory);
    EXPECT_THAT(planned, ElementsAreArray(log_.After("Resolved ")));

    // Each copy line: "<work directory>\<name> to <target>".
    std::vector<std::string> copies;
    for (const PlannedFile& file : plan.files) {
        EXPECT_EQ(file.failure, "") << file.target;
        const std::string name = file.target.substr(file.target.rfind('\\') + 1);
        copies.push_back(std::string(WorkDir) + "\\" + name + " to " + file.target);
        EXPECT_EQ(machine_.FileBytes(file.target), WorkBytes(name)) << file.target;
        EXPECT_EQ(file.size.has_value(), name != "install.exe") << name;
    }
    EXPECT_THAT(copies, ElementsAreArray(log_.After("Copied ")));
    // The sample marks its program, which the network-only list does not.
    EXPECT_EQ(plan.files.at(2).asks, !GetParam().networkOnly);
}

TEST_P(PlanMatchesInstallation, ShortcutsAndIniEntries) {
    const Plan plan = MakeSamplePlan();
    Install(plan);

    std::vector<std::string> links;
    for (const PlannedShortcut& shortcut : plan.shortcuts) {
        if (shortcut.linkFile.empty()) continue;
        links.push_back(shortcut.linkFile + " -> " + shortcut.program);
    }
    std::vector<std::string> made;
    for (const std::string& link : log_.After("Created shortcut ")) {
        const auto saved = machine_.LoadShellLink(link);
        ASSERT_TRUE(saved) << link;
        made.push_back(Named(link) + " -> " + saved->path);
    }
    EXPECT_THAT(made, SizeIs(5));
    EXPECT_THAT(links, ElementsAreArray(made));

    const std::string iniFile = "C:\\WINDOWS\\sample.ini";
    EXPECT_EQ(plan.iniFile, iniFile);
    std::vector<std::string> written;
    for (const std::string& key : machine_.GetProfileKeys(iniFile, "Paths")) {
        written.push_back("[Paths] " + key + "=" + machine_.GetProfileString(iniFile, "Paths", key, ""));
    }
    EXPECT_THAT(written, SizeIs(2));
    EXPECT_THAT(plan.iniEntries, ElementsAreArray(written));
}

TEST_P(PlanMatchesInstallation, RecordRegistryAndLaunch) {
    const Plan plan = MakeSamplePlan();
    Install(plan);

    const std::string installDir = "C:\\Program Files\\Sample Product";
    EXPECT_EQ(plan.recordFile, installDir + "\\" + wizard::UninstallRecordName);
    const auto record = wizard::ReadUninstallRecord(machine_, plan.recordFile);
    ASSERT_TRUE(record && plan.record);
    EXPECT_EQ(plan.record->title, record->title);
    std::vector<std::string> files;
    for (const std::string& file : record->files) files.push_back(Named(file));
    EXPECT_THAT(plan.record->files, ElementsAreArray(files));
    std::vector<std::string> folders;
    for (const std::string& folder : record->folders) folders.push_back(Named(folder));
    EXPECT_THAT(plan.record->folders, ElementsAreArray(folders));
    // Each program folder is shown before the first link in it.
    std::vector<std::string> programFolders;
    for (const PlannedShortcut& shortcut : plan.shortcuts) {
        if (!shortcut.programFolder.empty()) programFolders.push_back(shortcut.programFolder);
    }
    EXPECT_THAT(programFolders, ElementsAreArray(folders));

    const std::string key = wizard::UninstallKey("Sample Product 1.0");
    EXPECT_EQ(plan.registryKey, key);
    std::vector<std::string> values;
    for (const std::string& line : machine_.RegistryListing()) {
        if (!line.starts_with(key + "\\")) continue;
        const std::string value = line.substr(key.size() + 1);
        // The day and the bytes written are the plan's to describe.
        const std::string name = value.substr(0, value.find('='));
        values.push_back(name == "InstallDate" || name == "EstimatedSize" ? name : value);
    }
    std::vector<std::string> plannedValues;
    for (const std::string& value : plan.registryValues) {
        const std::string name = value.substr(0, value.find('='));
        plannedValues.push_back(name == "InstallDate" || name == "EstimatedSize" ? name : value);
    }
    EXPECT_THAT(plannedValues, ElementsAreArray(values));

    const auto& launches = machine_.Launches();
    ASSERT_THAT(launches, SizeIs(1));
    ASSERT_TRUE(plan.launch);
    EXPECT_EQ(plan.launch->program, launches[0].directory + launches[0].file);
    EXPECT_EQ(plan.launch->directory, launches[0].directory);
    EXPECT_TRUE(plan.launch->starts);
}

INSTANTIATE_TEST_SUITE_P(InstallTypes, PlanMatchesInstallation,
                         ::testing::Values(Case{"Full", false}, Case{"NetworkOnly", true}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zuv::plan

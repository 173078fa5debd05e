// A whole setup run over a distribution directory in memory: the windows in
// their order, the work directory emptied at the end, the command-line
// directory emptied only of the setup's own files.
#include "app/setup_program.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/main_screen.h"
#include "app/setup_copy.h"
#include "app/setup_run_fixture.h"
#include "media/preparing_form.h"
#include "wizard/wizard_form.h"

namespace zuv::app {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using namespace test;

TEST(SetupRun, PreparesThenShowsTheWizardThenEndsWithTheWorkDirectoryGone) {
    SetupRun run;
    run.Put(sample);
    run.machine.SetCurrentDirectory(DistDir);
    run.PutText(WorkDir + "\\left from before.txt", "old");

    EXPECT_THAT(run.Run(), ElementsAre("Preparing ZUV Setup", "ZUV32 - Setup"));
    EXPECT_EQ(run.backend.Title(), "ZUV - Setup");
    // The work directory was emptied at start-up and filled by the set.
    EXPECT_THAT(run.workDirAtWizard, UnorderedElementsAre("install.exe", "install.cfg", "app.exe", "readme.txt"));
    EXPECT_FALSE(run.Exists(WorkDir));
    EXPECT_TRUE(run.app.Terminated());
    EXPECT_THAT(run.Boxes(), ElementsAre());
    // The distribution directory is left as it was.
    EXPECT_THAT(run.Entries(DistDir), UnorderedElementsAre("install.exe", "install.cfg", "disk.001"));
}

TEST(SetupRun, TheMainScreenRestartsWindowsWhenTheWizardClosesWithItsRestartOptionChecked) {
    // No launch program and the restart offered: the script presets the
    // restart option.
    const struct {
        const char* how;
        std::function<void(wizard::TZUV&)> end;
        std::vector<std::uint32_t> exitRequests;
    } cases[] = {
        {"Install",
         [](wizard::TZUV& wizard) {
             WalkToReadyPage(wizard);
             wizard.install.Click();
         },
         {shell::ExitWindowsReboot}},
        {"Install without the restart option",
         [](wizard::TZUV& wizard) {
             WalkToReadyPage(wizard);
             wizard.RadioButton2.Click();
             wizard.install.Click();
         },
         {}},
        {"Cancel", [](wizard::TZUV& wizard) { wizard.cancel.Click(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SetupRun run;
        run.Put(sample, sampleScript);
        run.machine.SetCurrentDirectory(DistDir);
        run.endWizard = c.end;
        EXPECT_THAT(run.Run(), ElementsAre("Preparing ZUV Setup", "ZUV32 - Setup"));
        EXPECT_EQ(run.machine.ExitRequests(), c.exitRequests);
    }
}

TEST(SetupRun, InstallCopiesTheExpandedFilesIntoTheDestinationAndEndsWithTheWorkDirectoryGone) {
    SetupRun run;
    run.Put(sample, sampleScript);
    run.machine.SetCurrentDirectory(DistDir);
    wizard::InstallResult result = wizard::InstallResult::NotRun;
    run.endWizard = [&result](wizard::TZUV& wizard) {
        WalkToReadyPage(wizard);
        wizard.install.Click();
        result = wizard.Result();
    };

    EXPECT_THAT(run.Run(), ElementsAre("Preparing ZUV Setup", "ZUV32 - Setup"));
    EXPECT_EQ(result, wizard::InstallResult::Completed);
    EXPECT_THAT(run.Entries("C:\\App"),
                UnorderedElementsAre("install.exe", "install.cfg", "app.exe", "readme.txt", "uninstall.cfg"));
    const std::vector<std::uint8_t> readme = Patterned(3000, 2);
    EXPECT_EQ(run.machine.FileBytes("C:\\App\\readme.txt"), std::string(readme.begin(), readme.end()));
    EXPECT_EQ(run.machine.GetProfileString("C:\\App\\uninstall.cfg", "Program", "Title", ""), "Sample App");
    EXPECT_FALSE(run.Exists(WorkDir));
    EXPECT_THAT(run.Boxes(), ElementsAre());
}

TEST(SetupRun, AFailedExpansionSkipsTheWizard) {
    SetupRun run;
    run.Put(sample);
    run.machine.DeleteFile(DistDir + "\\install.exe");
    run.machine.SetCurrentDirectory(DistDir);
    run.backend.Script().Answer("Error Expanding Files!!", ui::ModalResult::Ok);

    EXPECT_THAT(run.Run(), ElementsAre("Preparing ZUV Setup"));
    EXPECT_FALSE(run.Exists(WorkDir));
    EXPECT_TRUE(run.app.Terminated());
}

TEST(SetupRun, ADoubleClickOnTheCornerPictureBeforeThePreparingStageEndsTheRunWithoutARestart) {
    SetupRun run;
    // Without a program to launch the script presets the restart option.
    run.Put(sample, "[Setup - Main]\r\nShow Re-Boot=1\r\n");
    run.machine.SetCurrentDirectory(DistDir);
    run.backend.PostUserAction([&run] {
        auto& main = static_cast<TMainSetup&>(*run.app.MainForm());
        main.Image1.DoubleClick();
    });
    EXPECT_THAT(run.Run(), ElementsAre());
    EXPECT_FALSE(run.Exists(WorkDir));
    EXPECT_THAT(run.machine.ExitRequests(), ElementsAre());
}

TEST(SetupRun, TheCommandLineDirectoryLosesOnlyTheSetupsOwnFiles) {
    const std::string copy = "C:\\Users\\me\\Documents";
    SetupRun run;
    run.Put(sample, "", 16384, copy);
    run.PutText(copy + "\\license.txt", "Terms");
    run.PutText(copy + "\\Letter.doc", "Dear ...");
    run.PutText(copy + "\\disk.old", "mine");
    run.PutText(copy + "\\Disk.7", "a segment");
    run.PutText(copy + "\\Pictures\\holiday.jpg", "jpeg");

    EXPECT_THAT(run.Run("\"" + copy + "\""), ElementsAre("Preparing ZUV Setup", "ZUV32 - Setup"));
    EXPECT_THAT(run.Entries(copy), UnorderedElementsAre("Letter.doc", "disk.old", "Pictures"));
    EXPECT_THAT(run.Entries(copy + "\\Pictures"), ElementsAre("holiday.jpg"));

    // A copy holding nothing but the setup's files goes altogether.
    SetupRun bare;
    bare.Put(sample, "", 1440000, "C:\\Temp\\setup copy");
    bare.Run("\"C:\\Temp\\setup copy\"");
    EXPECT_FALSE(bare.Exists("C:\\Temp\\setup copy"));
    EXPECT_TRUE(bare.Exists("C:\\Temp"));
}

TEST(SetupCopy, OnlyTheSetupsOwnFileNamesCount) {
    const struct {
        const char* name;
        bool setup;
    } cases[] = {
        {"install.exe", true}, {"INSTALL.CFG", true}, {"License.txt", true}, {"disk.001", true},
        {"DISK.1000", true},   {"disk.7", true},      {"disk.", false},      {"disk.00a", false},
        {"disk.001.bak", false}, {"setup.exe", false}, {"install.ini", false}, {"mydisk.001", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSetupFile(c.name), c.setup) << c.name;
}

}  // namespace
}  // namespace zuv::app

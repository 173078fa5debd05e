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

    EXPECT_THAT(run.Run(), ElementsAre("Preparing ZUV Setup", "ZUV32 - Setup"));
    EXPECT_EQ(run.backend.Title(), "ZUV - Setup");
    // The work directory held what the set delivered, and nothing else:
    // the set's temporary archive went too.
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

// A program of the product running while its update installs: the new
// file waits beside it and replaces it when Windows restarts, which the run
// proposes at its close (unless the user chose the restart already, or the
// command line forbids it); the exit code tells an administrator that the
// restart is still owed.
TEST(SetupRun, AFileInUseIsReplacedAtTheRestartTheCloseProposes) {
    std::string launchingScript = sampleScript;
    launchingScript.insert(launchingScript.find("[Directories]"), "Launch=<INSTALLDIR>app.exe\r\n");
    const auto install = [](wizard::TZUV& wizard) {
        WalkToReadyPage(wizard);
        wizard.install.Click();
    };
    const struct {
        const char* how;
        const char* line;
        ui::ModalResult answer;  // to the proposal, when one is shown
        int exitCode;
        std::vector<std::uint32_t> exitRequests;
    } cases[] = {
        {"restart now", "", ui::ModalResult::Yes, InstalledCode, {shell::ExitWindowsReboot}},
        {"restart later", "", ui::ModalResult::No, RestartNeededCode, {}},
        {"unattended", "/S", ui::ModalResult::None, InstalledCode, {shell::ExitWindowsReboot}},
        {"unattended, no restart", "/S /NORESTART", ui::ModalResult::None, RestartNeededCode, {}},
        {"unattended, the administrator's code", "/S /NORESTART /RESTARTEXITCODE=12", ui::ModalResult::None, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SetupRun run;
        run.Put(sample, launchingScript);
        run.machine.SetCurrentDirectory(DistDir);
        run.PutText("C:\\App\\app.exe", "the running version");
        const auto running = run.machine.OpenFile("C:\\App\\app.exe", sys::FileAccess::Read,
                                                  sys::FileShare::Exclusive, sys::FileCreate::OpenExisting);
        ASSERT_TRUE(running);
        run.endWizard = install;
        if (c.answer != ui::ModalResult::None) run.backend.Script().Answer(RestartNeededQuestion, c.answer);

        run.Run(c.line);

        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.machine.ExitRequests(), c.exitRequests);
        EXPECT_EQ(run.machine.FileBytes("C:\\App\\app.exe"), "the running version");
        ASSERT_EQ(run.machine.PendingRenames().size(), 1u);
        const std::vector<std::uint8_t> app = Patterned(20000, 1);
        EXPECT_EQ(run.machine.FileBytes(run.machine.PendingRenames()[0].first), std::string(app.begin(), app.end()));
        EXPECT_EQ(run.machine.PendingRenames()[0].second, "C:\\App\\app.exe");
        // Installed as far as the uninstaller knows: it is the product's file.
        EXPECT_EQ(run.machine.GetProfileString("C:\\App\\uninstall.cfg", "UNINS", "C:\\App\\app.exe", "none"), "");
    }
}

// Items that could not be installed are named in one message at the end,
// and the exit code says the installation is incomplete; under
// /SUPPRESSMSGBOXES the list goes to the log alone.
TEST(SetupRun, WhatWasNotInstalledIsListedAtTheEnd) {
    // readme.txt goes into the installation directory and into a folder
    // that cannot be made.
    const std::string script =
        "[Setup - Main]\r\nInstall Dir=App\r\nHeader=Sample App\r\n"
        "[Directories]\r\n1=<INSTALLDIR>~\r\n2=<DOCS>~Locked\\Docs\r\n"
        "[Files]\r\n1=app.exe~<INSTALLDIR>\r\n2=readme.txt~<INSTALLDIR>\r\n3=readme.txt~<DOCS>\r\n"
        "[Desktop]\r\n1=App~<INSTALLDIR>app.exe~X~~~App Folder\r\n";
    const std::string listing =
        "Setup could not install everything. Not installed:\r\n\r\nFolder C:\\Locked\\Docs\r\n"
        "File C:\\Locked\\Docs\\readme.txt\r\nShortcut App";
    for (const char* line : {"/LOG=C:\\setup.log", "/SILENT /SUPPRESSMSGBOXES /LOG=C:\\setup.log"}) {
        SCOPED_TRACE(line);
        const bool suppressed = std::string(line).find("SUPPRESS") != std::string::npos;
        SetupRun run;
        run.Put(sample, script);
        run.machine.SetCurrentDirectory(DistDir);
        run.machine.CreateDirectory("C:\\Locked");
        run.machine.DenyChanges("C:\\Locked");
        run.machine.FailNext(sys::Fault::Create, "App.lnk");
        run.endWizard = [](wizard::TZUV& wizard) {
            WalkToReadyPage(wizard);
            wizard.RadioButton2.Click();
            wizard.install.Click();
        };
        if (!suppressed) run.backend.Script().Answer(listing, ui::ModalResult::Ok);

        run.Run(line);

        EXPECT_EQ(run.exitCode, IncompleteCode);
        EXPECT_EQ(run.Boxes(), suppressed ? std::vector<std::string>{} : std::vector<std::string>{listing});
        std::string oneLine = listing;
        for (char& ch : oneLine) {
            if (ch == '\r' || ch == '\n') ch = ' ';
        }
        const std::string log = run.machine.FileBytes("C:\\setup.log").value_or("");
        EXPECT_NE(log.find("Asked \"" + oneLine + "\": OK" + (suppressed ? " (unattended)" : "")), std::string::npos)
            << log;
        // What could be installed was.
        EXPECT_TRUE(run.Exists("C:\\App\\readme.txt"));
        EXPECT_TRUE(run.Exists("C:\\App\\app.exe"));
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

// What users may have made in the Windows Temp directory beforehand (the
// old fixed work directory, a directory under the very name the run draws
// first) is theirs: the run works in a directory of its own and leaves
// theirs as they were.
TEST(SetupRun, EachRunWorksInAFreshPrivateDirectoryAndLeavesWhatItFindsInTemp) {
    SetupRun run;
    run.Put(sample, sampleScript);
    run.machine.SetCurrentDirectory(DistDir);
    run.PutText("C:\\WINDOWS\\Temp\\z\\app.exe", "a user's program");
    run.PutText(WorkDir + "\\notes.txt", "a user's notes");
    std::string workDir;
    run.endWizard = [&](wizard::TZUV& wizard) {
        workDir = static_cast<TMainSetup&>(*wizard.App().MainForm()).State().WorkDir;
        WalkToReadyPage(wizard);
        wizard.install.Click();
    };

    run.Run();
    EXPECT_EQ(workDir, "C:\\WINDOWS\\Temp\\zuv-00001001");
    EXPECT_FALSE(run.Exists(workDir));
    const std::vector<std::uint8_t> program = Patterned(20000, 1);
    EXPECT_EQ(run.machine.FileBytes("C:\\App\\app.exe"), std::string(program.begin(), program.end()));
    EXPECT_EQ(run.machine.FileBytes("C:\\WINDOWS\\Temp\\z\\app.exe"), "a user's program");
    EXPECT_EQ(run.machine.FileBytes(WorkDir + "\\notes.txt"), "a user's notes");
}

TEST(SetupRun, WithoutAWorkDirectoryOfItsOwnTheRunEndsBeforeExpandingAnything) {
    SetupRun run;
    run.Put(sample);
    run.machine.SetCurrentDirectory(DistDir);
    run.PutText(WorkDir + "\\notes.txt", "a user's notes");
    run.machine.SetRandomNumbers(std::vector<std::uint32_t>(64, 0x1000));
    run.backend.Script().Answer("Error Expanding Files!!", ui::ModalResult::Ok);

    EXPECT_THAT(run.Run(), ElementsAre("Preparing ZUV Setup"));
    EXPECT_EQ(run.exitCode, ExpansionFailedCode);
    EXPECT_THAT(run.Entries(WorkDir), ElementsAre("notes.txt"));
    EXPECT_THAT(run.Entries("C:\\WINDOWS\\Temp"), ElementsAre(WorkDir.substr(WorkDir.rfind('\\') + 1)));
}

TEST(SetupRun, ATemporaryCopyLosesOnlyTheSetupsOwnFiles) {
    const std::string copy = "C:\\Users\\me\\AppData\\Local\\Temp\\unpacked";
    SetupRun run;
    run.machine.SetTempDirectory("C:\\Users\\me\\AppData\\Local\\Temp");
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
    bare.Put(sample, "", 1440000, "C:\\WINDOWS\\Temp\\setup copy");
    bare.Run("\"C:\\WINDOWS\\Temp\\setup copy\"");
    EXPECT_FALSE(bare.Exists("C:\\WINDOWS\\Temp\\setup copy"));
    EXPECT_TRUE(bare.Exists("C:\\WINDOWS\\Temp"));
}

// A distribution named on the command line (the publisher's master, a
// floppy) keeps every file; so does any folder outside the temporary
// directories, or one reached through a junction.
TEST(SetupRun, ADistributionNamedOnTheCommandLineKeepsEveryFile) {
    SetupRun run;
    run.machine.AddDrive('D');
    run.Put(sample, "", 16384, "D:\\master");
    run.PutText("D:\\master\\license.txt", "Terms");
    const std::vector<std::string> files = run.Entries("D:\\master");
    run.Run("D:\\master");
    EXPECT_EQ(run.Entries("D:\\master"), files);
}

TEST(SetupCopy, OnlyADirectoryInsideATemporaryDirectoryReachedWithoutLinksIsACopy) {
    const std::string userTemp = "C:\\Users\\me\\AppData\\Local\\Temp";
    const struct {
        const char* directory;
        bool copy;
    } cases[] = {
        {"C:\\Users\\me\\AppData\\Local\\Temp\\setup", true},
        {"c:\\users\\ME\\appdata\\local\\temp\\setup\\", true},
        {"C:\\Users\\me\\AppData\\Local\\Temp\\a\\b", true},
        {"C:\\WINDOWS\\Temp\\setup", true},
        {"C:\\WINDOWS\\Temp\\..\\Temp\\setup", true},
        {"C:\\Users\\me\\AppData\\Local\\Temp", false},
        {"C:\\WINDOWS\\Temp", false},
        {"C:\\Users\\me\\AppData\\Local\\Temporary", false},
        {"C:\\DIST", false},
        {"D:\\", false},
        {"C:\\Users\\me\\AppData\\Local\\Temp\\junction", false},
        {"C:\\Users\\me\\AppData\\Local\\Temp\\junction\\setup", false},
        {"C:\\WINDOWS\\Temp\\file", false},
        {"C:\\WINDOWS\\Temp\\missing", false},
    };
    media::test::Distribution d;
    d.machine.SetTempDirectory(userTemp);
    d.machine.AddDrive('D');
    for (const char* made : {"C:\\Users\\me\\AppData\\Local\\Temp\\setup", "C:\\Users\\me\\AppData\\Local\\Temp\\a\\b",
                             "C:\\WINDOWS\\Temp\\setup", "C:\\Users\\me\\AppData\\Local\\Temporary", "C:\\DIST",
                             "C:\\Users\\me\\AppData\\Local\\Temp\\junction\\setup"}) {
        d.PutText(std::string(made) + "\\install.exe", "MZ");
    }
    d.machine.MarkReparsePoint(userTemp + "\\junction");
    d.PutText("C:\\WINDOWS\\Temp\\file", "not a directory");
    for (const auto& c : cases) EXPECT_EQ(IsTemporaryCopy(d.machine, c.directory), c.copy) << c.directory;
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

// Unattended runs over a distribution directory in memory: what each switch
// does to the windows and the installation, the default answer of every
// question, the log, and the exit code of every way a run can end.
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/setup_run_fixture.h"
#include "shell/win_reboot.h"

namespace zuv::app::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The sample with a desktop shortcut in a program folder, a network-only
// list, app.exe marked to ask before it replaces an existing file, and the
// restart preset (nothing to launch, the restart offered).
const std::string fullScript = sampleScript +
                               "[Desktop]\r\n1=App~<INSTALLDIR>app.exe~X~~~App Folder\r\n"
                               "[WorkStation]\r\n1=app.exe~<INSTALLDIR>\r\n"
                               "[Files - OverWrite]\r\nFile #0=1\r\n";

// A missing file gives a text of its own, so that it is not mistaken for an empty one.
std::string Text(SetupRun& run, const std::string& path) { return run.machine.FileBytes(path).value_or("<missing>"); }

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// A run on the sample's distribution directory.
struct SampleRun : SetupRun {
    // Runs without a directory on the command line take the current directory as their source, so
    // the set has to be in place and current before Run().
    explicit SampleRun(const std::string& script = fullScript) {
        Put(sample, script);
        machine.SetCurrentDirectory(DistDir);
    }
    // Splits the log at its line ends. A break at the end of the file adds no empty line, so
    // back() is the last line written. Without a log the result is the single line "<missing>",
    // which then appears in the failure message.
    std::vector<std::string> LogLines(const std::string& path) {
        std::vector<std::string> lines;
        std::string text = Text(*this, path);
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            // When no break is left, end is npos and the length is far too large; substr cuts it
            // to the rest of the text.
            lines.push_back(text.substr(at, end - at));
            at = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }
};

TEST(Unattended, SilentAndVerySilentInstallWithTheScriptsChoicesWithoutShowingAPage) {
    for (const char* line : {"/SILENT", "/verysilent", "/S"}) {
        SCOPED_TRACE(line);
        SampleRun run;
        // The wizard is still shown modally and so is listed, but its result is already set by
        // then, and the fixture's user does not touch it.
        EXPECT_THAT(run.Run(line), ElementsAre("Preparing ZUV Setup", "ZUV32 - Setup"));
        // The page was read when the wizard was shown: an unattended run is already on the
        // progress page, past all pages that ask something.
        EXPECT_EQ(run.pageAtWizard, wizard::TZUV::ProgressPage);
        EXPECT_EQ(run.exitCode, InstalledCode);
        EXPECT_EQ(Text(run, "C:\\App\\readme.txt").size(), 3000u);
        EXPECT_TRUE(run.Exists("C:\\WINDOWS\\Desktop\\App.lnk"));
        // The script preset the restart option: an unattended run restarts
        // Windows as the interactive one would.
        EXPECT_THAT(run.machine.ExitRequests(), ElementsAre(shell::ExitWindowsReboot));
    }
}

TEST(Unattended, TheSwitchesChooseDestinationTypeIconsAndRestart) {
    // Both lists are in sorted order, because they are compared with the output of Sorted(). The
    // network list lacks readme.txt, as the script's [WorkStation] section names app.exe alone.
    const std::vector<std::string> full = {"app.exe", "install.cfg", "install.exe", "readme.txt", "uninstall.cfg"};
    const std::vector<std::string> network = {"app.exe", "install.cfg", "install.exe", "uninstall.cfg"};
    // /D is the short form of /DIR, quotes are optional for a path without spaces, and the type is
    // read in any letter case. A restart that was only preset and then forbidden leaves exit code
    // 0, unless /RESTARTEXITCODE gives another, since no file is waiting to be replaced.
    const struct {
        const char* line;
        const std::vector<std::string>& installed;  // in C:\Elsewhere
        bool icons;
        bool restarted;
        int exitCode;
    } cases[] = {
        {"/SILENT /DIR=\"C:\\Elsewhere\"", full, true, true, 0},
        {"/SILENT /D=C:\\Elsewhere", full, true, true, 0},
        {"/SILENT /DIR=C:\\Elsewhere /TYPE=network", network, true, true, 0},
        {"/SILENT /DIR=C:\\Elsewhere /TYPE=Full", full, true, true, 0},
        {"/SILENT /DIR=C:\\Elsewhere /NOICONS", full, false, true, 0},
        {"/SILENT /DIR=C:\\Elsewhere /NORESTART", full, true, false, 0},
        {"/SILENT /DIR=C:\\Elsewhere /NORESTART /RESTARTEXITCODE=3010", full, true, false, 3010},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SampleRun run;
        run.Run(c.line);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(Sorted(run.Entries("C:\\Elsewhere")), c.installed);
        EXPECT_EQ(run.Exists("C:\\WINDOWS\\Desktop\\App.lnk"), c.icons);
        EXPECT_EQ(run.Exists("C:\\WINDOWS\\Start Menu\\Programs\\App Folder"), c.icons);
        // Without icons no program folder is made, so none may be recorded for the uninstaller
        // either.
        EXPECT_EQ(run.machine.GetProfileKeys("C:\\Elsewhere\\uninstall.cfg", "Folders").empty(), !c.icons);
        EXPECT_EQ(!run.machine.ExitRequests().empty(), c.restarted);
    }
}

TEST(Unattended, AnInteractiveRunShowsTheSwitchesChoicesOnTheWizard) {
    SampleRun run("[Setup - Main]\r\nInstall Dir=App\r\nWork Station Prompt=1\r\n");
    std::string destination;
    bool networkOnly = false;
    // There is no silent switch, so the fixture hands the open wizard to this function. It reads
    // the choices before Cancel ends the run, and nothing is written to the destination.
    run.endWizard = [&](wizard::TZUV& wizard) {
        destination = wizard.Label1.Caption();
        networkOnly = wizard.min.Checked();
        wizard.cancel.Click();
    };
    run.Run("/DIR=D:\\Games\\App /TYPE=full");
    EXPECT_EQ(destination, "D:\\Games\\App");
    EXPECT_FALSE(networkOnly);
    EXPECT_EQ(run.exitCode, CancelledCode);
}

TEST(Unattended, SuppressedBoxesTakeTheirDefaultAndNothingWaits) {
    // An overwrite is answered No: the old file stays, unrecorded.
    SampleRun overwrite;
    // The file has to exist before the run, because the script's overwrite mark asks only about a
    // file that is already there.
    overwrite.PutText("C:\\App\\app.exe", "the user's own");
    overwrite.Run("/SILENT /SUPPRESSMSGBOXES /LOG=C:\\setup.log");
    // Keeping the old file is an answer to a question and not a failure, so the run still counts
    // as installed.
    EXPECT_EQ(overwrite.exitCode, InstalledCode);
    EXPECT_EQ(Text(overwrite, "C:\\App\\app.exe"), "the user's own");
    // A recorded file has an empty value, so the default "none" can come back only if there is no
    // entry.
    EXPECT_TRUE(overwrite.machine.GetProfileString("C:\\App\\uninstall.cfg", "UNINS", "C:\\App\\app.exe", "none") ==
                "none");
    EXPECT_THAT(overwrite.LogLines("C:\\setup.log"),
                testing::Contains("Asked \"File Already Exists (app.exe). Overwrite?\": No (unattended)"));
    EXPECT_THAT(overwrite.Boxes(), ElementsAre());

    // A missing disk: the reminders and the reader's box take their default,
    // the run ends as a failed expansion, and the log names the segment.
    SampleRun missing;
    // app.exe is stored uncompressed, so its 20000 bytes cannot fit in one segment of 16384 and
    // the set needs a second disk.
    const std::vector<media::test::DistArchive> stored = {
        {"C:\\app\\*.*", {{"app.exe", Patterned(20000, 1), archive::coNone}, {"readme.txt", Patterned(3000, 2)}}}};
    const auto segments = missing.Put(stored, fullScript, 16384);
    // Guards the use of segments[1] below, which is the disk.002 named in the log.
    ASSERT_GE(segments.size(), 2u);
    missing.machine.DeleteFile(segments[1]);
    missing.Run("/VERYSILENT /SUPPRESSMSGBOXES /LOG=C:\\setup.log");
    EXPECT_EQ(missing.exitCode, ExpansionFailedCode);
    EXPECT_THAT(missing.LogLines("C:\\setup.log"),
                testing::Contains(HasSubstr("Unable to locate \"disk.002\" on this segment!")));
    EXPECT_THAT(missing.Boxes(), ElementsAre());
}

TEST(Unattended, TheLogNamesEveryStep) {
    SampleRun run;
    // The folder is made first because the setup does not create one for its log; a missing folder
    // ends the run with CouldNotStartCode. The space in the file name is why the switch has
    // quotes.
    run.machine.CreateDirectory("C:\\logs");
    run.Run("/S /LOG=\"C:\\logs\\setup run.log\"");
    const auto lines = run.LogLines("C:\\logs\\setup run.log");
    const std::string& work = media::test::WorkDir;
    // The plain texts are wrapped in std::string because a braced list in a range-based for needs
    // elements of one type. The steps are looked for in any order; only the last line has a fixed
    // place.
    for (const std::string& expected :
         {"Setup started from C:\\DIST\\, work directory " + work, "Copied C:\\DIST\\install.exe to " + work,
          "Expanded " + work + "\\app.exe", "Expanded " + work + "\\readme.txt",
          "Copied " + work + "\\app.exe to C:\\App\\app.exe", "Copied " + work + "\\readme.txt to C:\\App\\readme.txt",
          std::string("Restarting Windows"), std::string("Setup ended with exit code 0")}) {
        EXPECT_THAT(lines, testing::Contains(expected));
    }
    EXPECT_EQ(lines.back(), "Setup ended with exit code 0");
}

TEST(Unattended, EveryWayARunEndsHasItsExitCode) {
    // The same kind of fault can end differently: a failed write of uninstall.cfg fails the whole
    // installation, while a product file that cannot be created leaves it incomplete. Showing the
    // switches counts as success. The case with an empty line is cancelled by the fixture's user,
    // who clicks Cancel by default.
    const struct {
        const char* name;
        const char* line;
        std::function<void(SampleRun&)> prepare;
        int exitCode;
    } cases[] = {
        {"installed", "/S", [](SampleRun&) {}, InstalledCode},
        {"the switches shown", "/? /SUPPRESSMSGBOXES", [](SampleRun&) {}, InstalledCode},
        {"an unknown switch", "/QUIET /SUPPRESSMSGBOXES", [](SampleRun&) {}, CouldNotStartCode},
        {"a bad switch value", "/TYPE=other /S", [](SampleRun&) {}, CouldNotStartCode},
        {"no such command-line directory", "C:\\nowhere /S", [](SampleRun&) {}, CouldNotStartCode},
        {"a log that cannot be made", "/S /LOG=C:\\no\\such\\folder\\x.log", [](SampleRun&) {}, CouldNotStartCode},
        {"cancelled", "", [](SampleRun&) {}, CancelledCode},
        {"aborted while preparing", "",
         [](SampleRun& run) {
             run.backend.Script().Answer("Abort Setup Process ?", ui::ModalResult::Abort);
             // The expansion error may also be reported after the abort and is answered here, yet
             // the run must end as cancelled and not as a failed expansion.
             run.backend.Script().AnswerAlways("Error Expanding Files!!", ui::ModalResult::Ok);
             // The preparing window does not exist yet while the case is being prepared, so the
             // click is posted for later and finds the window by its caption. The captured run is
             // declared in the loop below and outlives the action.
             run.backend.PostUserAction([&run] {
                 for (ui::Form* form : run.app.Forms()) {
                     if (form->Caption() == "Preparing ZUV Setup") form->Click();
                 }
             });
         },
         CancelledCode},
        {"a damaged set", "/S",
         [](SampleRun& run) {
             std::string bytes = *run.machine.FileBytes(DistDir + "\\disk.001");
             // XOR with a value other than zero changes the byte whatever it was, and the size
             // stays the same, so the damage lies in the content alone.
             bytes[bytes.size() - 5] ^= 0x5A;
             run.machine.PutFile(DistDir + "\\disk.001", bytes);
         },
         ExpansionFailedCode},
        {"the installation failed", "/S",
         [](SampleRun& run) { run.machine.FailNext(sys::Fault::Write, "uninstall.cfg"); }, InstallFailedCode},
        {"a file not installed", "/S",
         [](SampleRun& run) { run.machine.FailNext(sys::Fault::Create, "C:\\App\\readme.txt"); }, IncompleteCode},
        {"the setup program unreadable on its medium", "/S",
         [](SampleRun& run) { run.machine.FailNext(sys::Fault::Read, DistDir + "\\install.exe", 4); },
         ExpansionFailedCode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SampleRun run;
        // Comes after the constructor has written the set, which some cases damage, and before
        // Run(), which has to meet the faults and answers set here.
        c.prepare(run);
        run.Run(c.line);
        EXPECT_EQ(run.exitCode, c.exitCode);
    }
}

}  // namespace
}  // namespace zuv::app::test

// The installation engine when things go wrong, and its log. A single
// item's failure (a directory, one file's copy or work-copy deletion, one
// shortcut) is logged and the run goes on to its end; a failure of the
// setup's own copies, the record, the configuration file or the registry
// entry, and a script without an installation directory, end the run in an
// error box with the wizard left on its progress page and nothing launched.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"

namespace zuv::wizard::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Initialised after destination, which the fixture header defines earlier in this same source.
const std::string app = destination + "\\app.exe";
const std::string readme = destination + "\\readme.txt";

// A small product with one item of each kind that can fail: a directory besides the destination,
// files in both, a shortcut and an INI entry. Cases break one of them and check what becomes of
// the rest.
class EngineFailures : public EngineTest {
protected:
    EngineFailures() {
        state.DirectoryEntries = {"<INSTALLDIR>~", "<DATA>~Data"};
        state.FileEntries = {"app.exe~<INSTALLDIR>~", "table.dat~<DATA>~", "readme.txt~<INSTALLDIR>~"};
        // Marked for the desktop but not for the Start menu, so the shortcut makes two links.
        state.ShortcutEntries = {"Demo~<INSTALLDIR>app.exe~X~~<INSTALLDIR>app.exe~Demo"};
        state.IniFileName = "demo.ini";
        state.IniEntries = {"Paths~Program~<INSTALLDIR>app.exe"};
        for (const char* name : {"app.exe", "table.dat", "readme.txt"}) PutWork(name);
    }

    // Looks for a part of a line, so a case need not know the whole log or the place of the line
    // in it.
    bool Logged(const std::string& part) {
        for (const std::string& line : log.lines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
};
ZUV_ON_EVERY_BACKEND(EngineFailures);

TEST_P(EngineFailures, ASingleItemsFailureIsLoggedAndTheRunGoesOn) {
    // Some of the rows capture this by reference, so it has to live as long as the table.
    const std::string workApp = std::string(workDir) + "\\app.exe";
    const struct {
        const char* what;
        // Brings about the fault, either by changing the script's state or by preparing the
        // machine.
        std::function<void(shell::SetupState&, sys::MemorySystem&)> arrange;
        std::string logged;
        // Also covers a copy that broke off halfway: what was written of it must be gone again,
        // not just left out of the record.
        std::vector<std::string> notInstalled;  // neither there nor recorded
        bool workCopyLeft;                      // of app.exe
        std::vector<std::string> listed;        // by the closing message
        // The default lets the other rows end before this field.
        std::string usersFile = {};             // a file of the user's, to stay as it was
    } cases[] = {
        {"a directory that cannot be made",
         [](shell::SetupState& s, sys::MemorySystem& m) {
             s.DirectoryEntries[1] = "<DATA>~Locked\\Data";
             m.DenyChanges("C:\\Locked");
         },
         "Could not create directory C:\\Locked\\Data (Access is denied)", {"C:\\Locked\\Data\\table.dat"}, false,
         {"Folder C:\\Locked\\Data", "File C:\\Locked\\Data\\table.dat"}},
        {"a file of the user's where a directory should be",
         [](shell::SetupState&, sys::MemorySystem& m) { m.PutFile("C:\\Data", "the user's"); },
         "Could not copy " + std::string(workDir) + "\\table.dat to C:\\Data\\table.dat (Cannot create file "
         "C:\\Data\\table.dat)",
         {"C:\\Data\\table.dat"}, false, {"Folder C:\\Data", "File C:\\Data\\table.dat"}, "C:\\Data"},
        {"a copy that cannot be created",
         [](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::Create, app); },
         "Could not copy " + workApp + " to " + app + " (Cannot create file " + app + ")", {app}, true,
         {"File " + app}},
        {"a copy cut short", [](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::Write, app, 3); },
         "Could not copy " + workApp + " to " + app + " (Cannot write file " + app +
             ": A fault was injected for a test)",
         {app}, true, {"File " + app}},
        {"a work copy that fails to be read",
         [&](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::Read, workApp, 3); },
         "Could not copy " + workApp + " to " + app + " (Cannot read file " + workApp +
             ": A fault was injected for a test)",
         {app}, true, {"File " + app}},
        {"a missing work copy", [&](shell::SetupState&, sys::MemorySystem& m) { m.DeleteFile(workApp); },
         "Could not copy " + workApp + " to " + app + " (Cannot open file " + workApp + ")", {app}, false,
         {"File " + app}},
        {"a work copy that cannot be deleted",
         [&](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::Delete, workApp); },
         "Copied " + workApp + " to " + app, {}, true, {}},
        {"a shortcut that cannot be saved",
         [](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::Create, ".lnk"); },
         "Could not create the shortcuts of Demo (Unable to create the shortcut " + programsFolder +
             "\\Demo\\Demo.lnk: A fault was injected for a test)",
         {}, false, {"Shortcut Demo"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row changes the second directory entry, so it is restored for the rows after
        // it.
        state.DirectoryEntries = {"<INSTALLDIR>~", "<DATA>~Data"};
        state.LaunchProgram = "<INSTALLDIR>app.exe";
        // A successful copy uses up the work copy, so all three are laid out again in each round.
        for (const char* name : {"app.exe", "table.dat", "readme.txt"}) PutWork(name);
        // A copy left from the round before would hide that this round's copy failed.
        Files().DeleteFile(app);
        const std::size_t launches = Files().Launches().size();
        // Comes after the laying out above: the row with the missing work copy deletes app.exe,
        // and PutWork would otherwise bring it back.
        c.arrange(state, Files());
        std::string listing;
        // Each item starts with a line break, so a blank line separates the heading from the list:
        // "Not installed:", an empty line, "Shortcut Demo".
        for (const std::string& item : c.listed) listing += "\r\n" + item;
        // A work copy that cannot be deleted has been installed all the same, so that row lists
        // nothing and no box comes up.
        if (!listing.empty()) User().AnswerBox("Not installed:\r\n" + listing, ui::ModalResult::Ok);

        TZUV& wizard = Install();

        // Single failures do not change the result. They show in the list, the closing message and
        // the log.
        EXPECT_EQ(wizard.Result(), InstallResult::Completed);
        EXPECT_EQ(wizard.NotInstalled(), c.listed);
        EXPECT_FALSE(wizard.Visible());
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
        for (const std::string& path : c.notInstalled) {
            EXPECT_FALSE(Files().GetAttributes(path)) << path;
            EXPECT_FALSE(RecordedFile(path)) << path;
        }
        // The copy stays after a failed copy or deletion. It is gone when the file was installed
        // or, in one row, was never there.
        EXPECT_EQ(Work("app.exe").has_value(), c.workCopyLeft);
        if (!c.usersFile.empty()) {
            EXPECT_EQ(Bytes(c.usersFile), "the user's");
            // The user's file has the name of the directory C:\Data, which later rounds need to
            // create.
            Files().DeleteFile(c.usersFile);
        }
        // What comes after the failure was done all the same: the next
        // file, the shortcut's record keys, the INI entry, the launch.
        EXPECT_TRUE(RecordedFile(readme));
        EXPECT_EQ(Bytes(readme), "bytes of readme.txt");
        EXPECT_THAT(Recorded("UNINS"), Contains(programsFolder + "\\Demo\\Demo.*"));
        // The value is written even in the rounds where app.exe itself could not be installed.
        EXPECT_EQ(Files().GetProfileString("demo.ini", "Paths", "Program", ""), app);
        // The start is attempted even if the program is missing. The assertion also guards the
        // call of back() below.
        ASSERT_EQ(Files().Launches().size(), launches + 1);
        EXPECT_EQ(Files().Launches().back().file, "app.exe");
    }
}

TEST_P(EngineFailures, AFailureOfWhatTheInstallationNeedsEndsTheRunInAnErrorBox) {
    const std::string workConfig = std::string(workDir) + "\\install.cfg";
    const struct {
        const char* what;
        // Rows change the script, arm a fault or delete a file the run needs. One of them makes
        // writing the INI file fail, which ends the run, whereas a script that names no INI file
        // merely has its entries listed.
        std::function<void(shell::SetupState&, sys::MemorySystem&)> arrange;
        std::string message;
    } cases[] = {
        {"no installation directory",
         [](shell::SetupState& s, sys::MemorySystem&) { s.DirectoryEntries = {"<SUB1>~bin", "<DATA>~Data"}; },
         "The installation script names no installation directory"},
        {"the setup program's copy",
         [](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::Create, "Demo\\install.exe"); },
         "Cannot create file " + destination + "\\install.exe"},
        {"the script's copy", [&](shell::SetupState&, sys::MemorySystem& m) { m.DeleteFile(workConfig); },
         "Cannot open file " + workConfig},
        {"the uninstall record",
         [](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::Write, "uninstall.cfg"); },
         "Unable to write to " + recordFile},
        {"an INI entry",
         [](shell::SetupState&, sys::MemorySystem& m) { m.FailNext(sys::Fault::ProfileWrite, "demo.ini"); },
         "Unable to write to C:\\WINDOWS\\demo.ini"},
        {"the registry entry",
         [](shell::SetupState& s, sys::MemorySystem& m) {
             // uninstaller.exe has to be among the files, or no registry entry would be attempted
             // and the fault would never strike.
             s.FileEntries.push_back("uninstaller.exe~<INSTALLDIR>~");
             m.PutFile(std::string(workDir) + "\\uninstaller.exe", "MZ");
             m.FailNext(sys::Fault::RegistryWrite);
         },
         "Unable to write the registry key HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\currentversion\\uninstall"
         "\\Demo 1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A setup program would be started whatever the final choice, and
        // the restart option is preset.
        state.LaunchProgram = "<INSTALLDIR>setup.exe";
        c.arrange(state, Files());
        // The box shows the error's own text. The same text ends up in the log after "Installation
        // failed: ".
        User().AnswerBox(c.message, ui::ModalResult::Ok);

        TZUV& wizard = Install();

        EXPECT_EQ(wizard.Result(), InstallResult::Failed);
        // The wizard stays open after a failure, unlike after a completed run, so the user has to
        // close it.
        EXPECT_TRUE(wizard.Visible());
        EXPECT_EQ(Page(), TZUV::ProgressPage);
        EXPECT_FALSE(wizard.Panel1.Visible());
        // No round of this case starts anything, so the list can be checked as a whole without a
        // count taken before.
        EXPECT_THAT(Files().Launches(), IsEmpty());
        ASSERT_FALSE(log.lines.empty());
        EXPECT_THAT(log.lines.back(), HasSubstr("Installation failed: " + c.message));
        // The close box ends the setup then, without restarting Windows.
        ASSERT_TRUE(wizard.reboot.Checked());
        User().CloseBox(wizard);
        EXPECT_FALSE(wizard.Visible());
        // Closing clears the option, so a failed installation does not lead to a restart that was
        // meant for a complete one.
        EXPECT_FALSE(wizard.reboot.Checked());

        // Start the next case from a clean slate.
        Files().DeleteFile(recordFile);
        // One row deletes the script's work copy, without which the rounds after it would fail for
        // the wrong reason.
        Files().PutFile(workConfig, "[Setup - Main]\r\n");
        state.DirectoryEntries = {"<INSTALLDIR>~", "<DATA>~Data"};
        // Drops the uninstaller entry that the registry row appends to the three of the fixture.
        state.FileEntries.resize(3);
        // The check above looks at the last line, which must come from the round itself.
        log.lines.clear();
    }
}

TEST_P(EngineFailures, AScriptWithoutAnInstallationDirectoryWritesNothing) {
    // <WINDOWS> and <DATA> could be resolved without a destination, so this shows that the run
    // stops before it uses any entry.
    state.DirectoryEntries = {"<SUB1>~bin", "<WINDOWS>~", "<DATA>~Data"};
    state.FileEntries = {"app.exe~<WINDOWS>~"};
    User().AnswerBox("names no installation directory", ui::ModalResult::Ok);

    Install();

    EXPECT_FALSE(Files().GetAttributes("C:\\Data"));
    // Without a destination <SUB1> resolves to "\bin", which would be this directory on drive C.
    EXPECT_FALSE(Files().GetAttributes("C:\\bin"));
    EXPECT_FALSE(Files().GetAttributes("C:\\WINDOWS\\app.exe"));
    EXPECT_FALSE(Files().GetAttributes(recordFile));
    // The destination directory exists but is empty: a search lists just its two dot entries. So
    // the setup's own copies were not made either.
    EXPECT_THAT(Files().FindFiles(destination + "\\*.*", sys::attr::AnyFile), ElementsAre(
        ::testing::Field(&sys::FoundFile::name, "."), ::testing::Field(&sys::FoundFile::name, "..")));
    EXPECT_TRUE(Work("app.exe"));
}

TEST_P(EngineFailures, TheLogHasALinePerStep) {
    // The three entries cover a directory that exists already, one that is created and one that is
    // refused.
    state.DirectoryEntries = {"<INSTALLDIR>~", "<SUB1>~Help", "<DATA>~Data"};
    // table.dat stands before uninstaller.exe here but is copied after it in the log, because
    // files are taken directory by directory and only then in list order.
    state.FileEntries = {"app.exe~<INSTALLDIR>~X", "readme.txt~<INSTALLDIR>~", "table.dat~<DATA>~",
                         "uninstaller.exe~<INSTALLDIR>~"};
    state.LaunchProgram = "<INSTALLDIR>app.exe";
    PutWork("uninstaller.exe");
    // Also brings the destination into being, so the log has no line for creating it.
    Files().PutFile(app, "the user's");
    // Refuses new entries directly in the root, such as C:\Data. Directories further down can
    // still be made, as Help shows.
    Files().DenyChanges("C:\\");
    User().AnswerBox("File Already Exists (app.exe). Overwrite?", ui::ModalResult::No);
    // The file is listed along with its folder: a refused directory does not keep its files from
    // being tried. The file the user chose to keep is not listed.
    User().AnswerBox("Not installed:\r\n\r\nFolder C:\\Data\r\nFile C:\\Data\\table.dat", ui::ModalResult::Ok);

    Install();

    const std::string work = workDir;
    // Compares the complete log, so an extra line or a change of order fails too. The directories
    // come first, then the setup's own copies, the files, shortcuts, INI entries, record, registry
    // entry and launch. The closing line counts 2, the folder and its file.
    EXPECT_THAT(log.lines,
                ElementsAre("Installing Demo 1.0 into " + destination,
                            "Resolved <INSTALLDIR> to " + destination,
                            "Resolved <SUB1> to " + destination + "\\Help",
                            "Created directory " + destination + "\\Help",
                            "Resolved <DATA> to C:\\Data",
                            "Could not create directory C:\\Data (Access is denied)",
                            "Install type: full",
                            "Copied " + work + "\\install.exe to " + destination + "\\install.exe",
                            "Copied " + work + "\\install.cfg to " + destination + "\\install.cfg",
                            "Kept the existing " + app + " (the user chose not to overwrite it)",
                            "Copied " + work + "\\readme.txt to " + readme,
                            "Copied " + work + "\\uninstaller.exe to " + destination + "\\uninstaller.exe",
                            "Could not copy " + work + "\\table.dat to C:\\Data\\table.dat (Cannot create file "
                            "C:\\Data\\table.dat)",
                            "Created shortcut " + programsFolder + "\\Demo\\Demo.lnk",
                            "Created shortcut C:\\WINDOWS\\Desktop\\Demo.lnk",
                            "Wrote [Paths] Program=" + app + " to C:\\WINDOWS\\demo.ini",
                            "Wrote the uninstall record " + recordFile,
                            "Wrote the registry entry HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\"
                            "currentversion\\uninstall\\Demo 1.0",
                            "Started " + app + " in " + destination + "\\",
                            "Installation complete, but not everything was installed (2 not installed)"));
    // The kept file is the program that gets launched, so it must have come through the run
    // unchanged.
    EXPECT_EQ(Bytes(app), "the user's");
    EXPECT_FALSE(RecordedFile(app));
}

}  // namespace
}  // namespace zuv::wizard::test

// The installation engine from Install to the closed wizard: the directory
// tags and their resolution order, the active file list and the progress
// bar, the work copies kept for entries that need them again, the overwrite
// question and the marks, the shortcuts, the configuration entries, the
// uninstall record and the registry entry, and the launch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "wizard/uninstall_record.h"

namespace zuv::wizard::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// gtest groups TEST_P cases by fixture class, so this suite needs a class of its own beside the
// failure suite, which derives from the same base.
class Engine : public EngineTest {};
ZUV_ON_EVERY_BACKEND(Engine);

TEST_P(Engine, AFullInstallLeavesTheWorkedExampleRecordByteForByte) {
    state.ProductTitle = "Sample 1.0";
    state.InstallDirName = "Sample";
    state.FolderName = "Sample Apps";
    state.IniFileName = "sample.ini";
    state.LaunchProgram = "";
    state.FileEntries = {"sample.exe~<INSTALLDIR>~"};
    // The fields are name, target, desktop mark, Start menu mark, icon and program folder. Both
    // marks are empty here, so the only link made is the one in the program folder.
    state.ShortcutEntries = {"Sample~<INSTALLDIR>sample.exe~~~<INSTALLDIR>sample.exe~Sample Apps"};
    PutWork("sample.exe");
    // The file is there beforehand, with a section of its own, so that any write to it by the run
    // would show.
    Files().PutFile("C:\\WINDOWS\\sample.ini", "[Mine]\r\nKept=1\r\n");

    // The screen must have its size before Install is clicked, because the progress page is placed
    // by the screen's height.
    TZUV& wizard = Install([this](TZUV&) { MainScreen().SetBounds(0, 0, 1024, 768); });

    EXPECT_EQ(wizard.Result(), InstallResult::Completed);
    EXPECT_FALSE(wizard.Visible());
    // The whole text is compared, so the order of sections and keys counts too. The two wildcard
    // keys of the destination come first, then files, shortcuts and the INI file. A shortcut is
    // recorded with ".*" in place of its extension.
    EXPECT_EQ(Bytes("C:\\Program Files\\Sample\\uninstall.cfg"),
              "[Program]\r\n"
              "Title=Sample 1.0\r\n"
              "[UNINS]\r\n"
              "C:\\Program Files\\Sample\\*.*=\r\n"
              "C:\\Program Files\\Sample\\Setup\\*.*=\r\n"
              "C:\\Program Files\\Sample\\sample.exe=\r\n"
              "C:\\WINDOWS\\Start Menu\\Programs\\Sample Apps\\Sample.*=\r\n"
              "C:\\WINDOWS\\sample.ini=\r\n"
              "[Folders]\r\n"
              "C:\\WINDOWS\\Start Menu\\Programs\\Sample Apps=\r\n");
    EXPECT_EQ(Bytes("C:\\Program Files\\Sample\\sample.exe"), "bytes of sample.exe");
    // The setup program and its script are copied although no file entry names them, and they get
    // no key of their own in the record above.
    EXPECT_EQ(Bytes("C:\\Program Files\\Sample\\install.exe"), Work("install.exe"));
    EXPECT_EQ(Bytes("C:\\Program Files\\Sample\\install.cfg"), Work("install.cfg"));
    EXPECT_FALSE(Work("sample.exe")) << "the work copy goes once it is installed";
    // The link is optional, so it has to be asserted before the lines below look into it. Its
    // working directory keeps the trailing backslash.
    const auto link = Files().LoadShellLink(programsFolder + "\\Sample Apps\\Sample.lnk");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, "C:\\Program Files\\Sample\\sample.exe");
    EXPECT_EQ(link->workingDirectory, "C:\\Program Files\\Sample\\");
    // No INI entries: the file is left as it was, though recorded.
    EXPECT_EQ(Bytes("C:\\WINDOWS\\sample.ini"), "[Mine]\r\nKept=1\r\n");
    // No uninstaller among the files: no registry entry, and nothing launched.
    EXPECT_THAT(Files().RegistryListing(), IsEmpty());
    EXPECT_THAT(Files().Launches(), IsEmpty());

    // The progress page, shrunk above the backdrop's bottom edge.
    EXPECT_EQ(Page(), TZUV::ProgressPage);
    EXPECT_FALSE(wizard.Panel1.Visible());
    EXPECT_EQ(wizard.Height(), 120);
    // The gap below the page is 30: with a height of 120 on a screen of 768 the top lies at 618.
    EXPECT_EQ(wizard.Top(), 768 - 120 - 30);
    // One file entry and one shortcut entry make two steps. The setup's own two copies and the
    // record do not count.
    EXPECT_EQ(wizard.ProgressBar1.Max(), 2);
    EXPECT_EQ(wizard.ProgressBar1.Position(), 2);
    // The labels keep the last text they were given. The registry caption is shown even in a run
    // that writes no registry entry.
    EXPECT_EQ(wizard.source.Caption(), "Adding Items to Registry");
    EXPECT_EQ(wizard.Dest.Caption(), "Sample Apps");
}

// Where each tag puts its file. The "<SUB" entry stands before the
// "<INSTALLDIR>" entry and still lies below the destination.
TEST_P(Engine, EachTagRuleAndTwoPartTagPutsItsFilesInItsDirectory) {
    // Each row has a directory entry, a file entry with the same tag and the path where the file
    // must end up. All rows go into one script, so the rules also have to work side by side.
    const struct {
        const char* directoryEntry;
        const char* fileEntry;
        const char* installedAs;
    } cases[] = {
        {"<SUB1>~Help", "docs\\help.txt~<SUB1>~", "C:\\Program Files\\Demo\\Help\\help.txt"},
        {"<installdir>~C:\\Ignored", "C:\\build\\app.exe~<INSTALLDIR>~", "C:\\Program Files\\Demo\\app.exe"},
        {"<WINDOWS>~x", "win.dat~<windows>~", "C:\\WINDOWS\\win.dat"},
        {"<WINDOWS_SYSTEM>~", "sys.dll~<WINDOWS_SYSTEM>~", "C:\\WINDOWS\\SYSTEM32\\sys.dll"},
        {"<PROGRAMFILES>~", "pf.txt~<PROGRAMFILES>~", "C:\\Program Files\\pf.txt"},
        {"<SUB2><WINDOWS>~Fonts", "demo.fon~<SUB2><WINDOWS>~", "C:\\WINDOWS\\Fonts\\demo.fon"},
        {"<SUB3><PROGRAMFILES>~Common", "c.dll~<SUB3><PROGRAMFILES>~", "C:\\Program Files\\Common\\c.dll"},
        {"<SUB4><WINDOWS_SYSTEM>~drivers", "d.sys~<SUB4><WINDOWS_SYSTEM>~", "C:\\WINDOWS\\SYSTEM32\\drivers\\d.sys"},
        {"<SUB5><INSTALLDIR>~docs", "guide.txt~<SUB5><INSTALLDIR>~", "C:\\Program Files\\Demo\\docs\\guide.txt"},
        {"<SUB6><ELSEWHERE>~C:\\Raw", "raw.bin~<SUB6><ELSEWHERE>~", "C:\\Raw\\raw.bin"},
        {"<ALT1>~Games\\Demo", "save.dat~<ALT1>~", "C:\\Games\\Demo\\save.dat"},
        {"<data>~Data", "table.dat~<DATA>~", "C:\\Data\\table.dat"},
    };
    // The system directory is the one Windows reports, wherever it lies.
    Files().SetSystemDirectory("C:\\WINDOWS\\SYSTEM32");
    // The entries set by the base fixture must go, or the directories would not be just those of
    // the table.
    state.DirectoryEntries.clear();
    for (const auto& c : cases) {
        state.DirectoryEntries.push_back(c.directoryEntry);
        state.FileEntries.push_back(c.fileEntry);
        const std::string entry = c.fileEntry;
        // The work directory is flat: only the name after the last backslash counts, so
        // "C:\build\app.exe" is laid out as app.exe. Without a backslash find_last_of gives npos,
        // and adding 1 wraps to 0, which keeps the whole name.
        const std::string source = entry.substr(0, entry.find('~'));
        PutWork(source.substr(source.find_last_of('\\') + 1));
    }

    Install();

    for (const auto& c : cases) {
        const std::string installed = c.installedAs;
        // PutWork wrote "bytes of" and the file's name, so the expected content follows from the
        // installed path, and a file put in another's place would be noticed.
        EXPECT_EQ(Bytes(installed), "bytes of " + installed.substr(installed.rfind('\\') + 1)) << c.directoryEntry;
        EXPECT_TRUE(RecordedFile(installed)) << c.directoryEntry;
    }
    // The path after <INSTALLDIR> is ignored in favour of the destination chosen in the wizard,
    // and no directory is made for it.
    EXPECT_FALSE(Files().GetAttributes("C:\\Ignored"));
}

TEST_P(Engine, TwoEntriesWithTheSameTagProcessEveryItemOfThatTagForEach) {
    // Both entries stand for the tag <DATA>, once in lower case. Each item below carries that tag
    // and is therefore handled once per directory.
    state.DirectoryEntries = {"<INSTALLDIR>~", "<DATA>~One", "<data>~Two"};
    state.FileEntries = {"a.dat~<DATA>~"};
    state.ShortcutEntries = {"Data~<DATA>a.dat~~~<DATA>a.dat~Demo"};
    state.IniFileName = "demo.ini";
    state.IniEntries = {"Paths~Data~<DATA>a.dat"};
    // Unmatched entries of the other list raise the bar's maximum.
    state.WorkstationFileEntries = {"w1~<NONE>", "w2~<NONE>", "w3~<NONE>", "w4~<NONE>"};
    PutWork("a.dat");

    TZUV& wizard = Install();

    // One file, four network files, one shortcut and one INI entry add up to 7. The maximum counts
    // entries, while the position counts work done: three items in two directories give 6, which
    // would not fit under a maximum of 3.
    EXPECT_EQ(wizard.ProgressBar1.Max(), 7);
    EXPECT_EQ(wizard.ProgressBar1.Position(), 6) << "file, shortcut and INI entry twice each";
    EXPECT_EQ(Bytes("C:\\One\\a.dat"), "bytes of a.dat");
    // The work copy stays until the last directory of the tag has its copy.
    EXPECT_EQ(Bytes("C:\\Two\\a.dat"), "bytes of a.dat");
    EXPECT_TRUE(RecordedFile("C:\\One\\a.dat"));
    EXPECT_TRUE(RecordedFile("C:\\Two\\a.dat"));
    // The work copy may go only after the second directory has been served. Deleted after the
    // first, it would leave nothing to copy to C:\Two.
    EXPECT_FALSE(Work("a.dat"));
    // The shortcut and the value were made for each; the second stands.
    EXPECT_EQ(Files().LoadShellLink(programsFolder + "\\Demo\\Data.lnk")->path, "C:\\Two\\a.dat");
    // A bare file name stands for a file in the Windows directory, as with the Windows profile
    // functions.
    EXPECT_EQ(Files().GetProfileString("demo.ini", "Paths", "Data", ""), "C:\\Two\\a.dat");
    EXPECT_EQ(wizard.Result(), InstallResult::Completed);
}

TEST_P(Engine, AFileWhoseTagNamesNoDirectoryIsNeitherCopiedNorRecordedNorCounted) {
    // No directory entry has the tag <NOWHERE>. The files are processed by way of the directories,
    // so this entry is never reached and raises no "Not installed" box either.
    state.FileEntries = {"lost.txt~<NOWHERE>~", "app.exe~<INSTALLDIR>~"};
    PutWork("lost.txt");
    PutWork("app.exe");

    TZUV& wizard = Install();

    // Both entries are in the maximum but only one is worked on, so the bar ends at 1 of 2.
    EXPECT_EQ(wizard.ProgressBar1.Max(), 2);
    EXPECT_EQ(wizard.ProgressBar1.Position(), 1);
    EXPECT_TRUE(Bytes(destination + "\\app.exe"));
    EXPECT_FALSE(Bytes(destination + "\\lost.txt"));
    EXPECT_TRUE(Work("lost.txt")) << "nothing touched it";
    // ElementsAre also fixes the order and rules out further keys, so lost.txt cannot have slipped
    // in under another path.
    EXPECT_THAT(Recorded("UNINS"), ElementsAre(destination + "\\*.*", destination + "\\Setup\\*.*",
                                               destination + "\\app.exe"));
}

TEST_P(Engine, TheNetworkInstallCopiesItsOwnListWhileTheBarCountsBothLists) {
    state.WorkStationPrompt = true;
    // extra.dll gets no work copy. Were the full list used, copying it would fail and the run
    // would list it as not installed.
    state.FileEntries = {"full.dat~<INSTALLDIR>~", "app.exe~<INSTALLDIR>~", "extra.dll~<INSTALLDIR>~"};
    // An entry of the network list may do without the third field, the overwrite mark.
    state.WorkstationFileEntries = {"app.exe~<INSTALLDIR>"};
    PutWork("full.dat");
    PutWork("app.exe");

    TZUV& wizard = Install();

    EXPECT_TRUE(wizard.min.Checked());
    EXPECT_TRUE(Bytes(destination + "\\app.exe"));
    EXPECT_FALSE(Bytes(destination + "\\full.dat"));
    // Three entries of the full list and one of the network list make 4, although only the one is
    // installed.
    EXPECT_EQ(wizard.ProgressBar1.Max(), 4);
    EXPECT_EQ(wizard.ProgressBar1.Position(), 1) << "the bar stops short of its end";
    // Only the network list is asked whether app.exe is needed again.
    EXPECT_FALSE(Work("app.exe"));
    EXPECT_TRUE(Work("full.dat"));
}

TEST_P(Engine, AWorkCopyStaysWhileAnotherEntryContainsItsName) {
    state.DirectoryEntries = {"<INSTALLDIR>~", "<SUB1>~lib"};
    // A.DLL is installed first. The search for its name in the other entries is a plain substring
    // search, so it also hits inside the longer name data.dll.
    state.FileEntries = {"A.DLL~<INSTALLDIR>~", "data.dll~<SUB1>~"};
    PutWork("A.DLL");
    PutWork("data.dll");

    TZUV& wizard = Install();

    EXPECT_TRUE(Bytes(destination + "\\A.DLL"));
    EXPECT_TRUE(Bytes(destination + "\\lib\\data.dll"));
    EXPECT_TRUE(Work("A.DLL")) << "DATA.DLL contains A.DLL";
    // The reverse does not hold: the entry of A.DLL does not contain DATA.DLL, so this copy is
    // deleted.
    EXPECT_FALSE(Work("data.dll"));

    // The test itself: the whole entry, tag and mark included, at any other
    // position, both sides upper-cased.
    const struct {
        const char* name;
        // The entry left out of the search, normally the one being installed. Earlier entries
        // count as well as later ones: the last row skips entry 1 and is matched by entry 0. An
        // empty name is never needed again, although a plain substring search would find it
        // everywhere.
        std::size_t position;
        bool needed;
    } cases[] = {
        {"a.dll", 0, true},    {"DATA.DLL", 1, false}, {"data.dll", 0, true}, {"<sub1>", 0, true},
        {"~", 0, true},        {"", 0, false},         {"b.dll", 0, false},   {"A.DLL~<INSTALLDIR>", 1, true},
    };
    for (const auto& c : cases) {
        // The wizard is asked after its run, when its lists still hold the two entries from above.
        EXPECT_EQ(wizard.SourceNeededAgain(c.name, c.position), c.needed) << c.name << " at " << c.position;
    }
}

TEST_P(Engine, TheOverwriteQuestionKeepsTheOldFileOnNo) {
    const struct {
        ui::ModalResult answer;
        const char* installed;
        bool recorded;
        bool workCopyLeft;
    } cases[] = {
        {ui::ModalResult::Yes, "new", true, false},
        {ui::ModalResult::No, "old", false, true},
    };
    // Each round lays out the old file and the work copy again, because a Yes replaces the one and
    // uses up the other.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installed);
        // The capital X in the third field asks for the question, which comes up only if the file
        // exists already.
        state.FileEntries = {"app.exe~<INSTALLDIR>~X"};
        Files().PutFile(destination + "\\app.exe", "old");
        PutWork("app.exe", "new");
        // The box opens within the click on Install, so its answer must be set before the run
        // starts.
        User().AnswerBox("File Already Exists (app.exe). Overwrite?", c.answer);

        TZUV& wizard = Install();

        EXPECT_EQ(Bytes(destination + "\\app.exe"), c.installed);
        // The first round records this path and the second expects it missing, so a kept file must
        // not appear through an older record either.
        EXPECT_EQ(RecordedFile(destination + "\\app.exe"), c.recorded);
        EXPECT_EQ(Work("app.exe").has_value(), c.workCopyLeft);
        // Declining to overwrite is the user's choice and not a failure: the run completes and no
        // "Not installed" box comes up.
        EXPECT_EQ(wizard.Result(), InstallResult::Completed);
    }
}

TEST_P(Engine, MarksCountOnlyAsACapitalX) {
    // The two entries test the two conditions of the question apart: app.exe exists but has no
    // valid mark, new.txt has the mark but does not exist.
    state.FileEntries = {"app.exe~<INSTALLDIR>~x", "new.txt~<INSTALLDIR>~X"};
    state.ShortcutEntries = {"Demo~<INSTALLDIR>app.exe~x~x~<INSTALLDIR>app.exe~Demo Apps"};
    Files().PutFile(destination + "\\app.exe", "old");
    PutWork("app.exe", "new");
    PutWork("new.txt");

    // No box: a lower-case x asks nothing, and new.txt is not there yet.
    Install();

    EXPECT_EQ(Bytes(destination + "\\app.exe"), "new");
    EXPECT_TRUE(Bytes(destination + "\\new.txt"));
    // Unmarked for the desktop and the Start menu: only the program folder.
    EXPECT_TRUE(Files().LoadShellLink(programsFolder + "\\Demo Apps\\Demo.lnk"));
    EXPECT_FALSE(Files().GetAttributes("C:\\WINDOWS\\Desktop\\Demo.lnk"));
    EXPECT_FALSE(Files().GetAttributes("C:\\WINDOWS\\Start Menu\\Demo.lnk"));
}

TEST_P(Engine, ShortcutsFollowTheFoldersPageAndTheirIconLiesBesideTheTarget) {
    state.FolderName = "Demo Apps";
    state.DirectoryEntries = {"<INSTALLDIR>~", "<SUB1>~bin"};
    // The icon's own tag is dropped and the rest joined to the directory of the target's tag, so
    // <WHATEVER> need not exist. The third entry's target has a tag without a directory, which
    // leaves out the whole shortcut.
    state.ShortcutEntries = {
        "Run~<SUB1>run.exe~X~X~<WHATEVER>icons\\run.ico~Demo Apps",
        "Help~<INSTALLDIR>help.txt~X~X~<INSTALLDIR>help.txt~Demo Apps",
        "Elsewhere~<NOWHERE>x.exe~X~X~<NOWHERE>x.exe~Demo Apps",
    };
    // Install() cannot be used here, since the case has to turn back from the ready page before it
    // presses the button.
    TZUV& wizard = Start();
    WalkForward();
    // Back on the folders page (the install-type page is passed over): the
    // folder on the desktop, Help only in the Start menu.
    User().Click(wizard.back);
    ASSERT_EQ(Page(), TZUV::FoldersPage);
    User().Click(wizard.CheckBox2);
    // The list on the page is in script order. The check makes sure that the click below switches
    // off Help and not another item.
    ASSERT_EQ(wizard.DK.Item(1), "Help");
    User().ToggleItem(wizard.DK, 1);
    WalkForward();
    User().Click(wizard.install);

    const std::string desktop = "C:\\WINDOWS\\Desktop";
    const std::string startMenu = "C:\\WINDOWS\\Start Menu";
    const auto run = Files().LoadShellLink(desktop + "\\Run.lnk");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->path, destination + "\\bin\\run.exe");
    // From "<WHATEVER>icons\run.ico" remains "icons\run.ico", which is put below the bin directory
    // of <SUB1>.
    EXPECT_EQ(run->iconLocation, destination + "\\bin\\icons\\run.ico");
    // Help still appears in the desktop's Demo Apps folder: switching it off removes only its link
    // directly on the desktop. The folder holds every resolved shortcut, marked or not.
    for (const std::string& link : {desktop + "\\Demo Apps\\Run.lnk", programsFolder + "\\Demo Apps\\Run.lnk",
                                    startMenu + "\\Run.lnk", desktop + "\\Demo Apps\\Help.lnk",
                                    startMenu + "\\Help.lnk"}) {
        EXPECT_TRUE(Files().LoadShellLink(link)) << link;
    }
    EXPECT_FALSE(Files().GetAttributes(desktop + "\\Help.lnk"));
    EXPECT_FALSE(Files().GetAttributes(desktop + "\\Demo Apps\\Elsewhere.lnk"));
    EXPECT_THAT(Recorded("UNINS"), Contains(desktop + "\\Run.*"));
    EXPECT_THAT(Recorded("UNINS"), Not(Contains(desktop + "\\Help.*")));
    // Only the two folders made for the shortcuts are recorded here. The desktop and the Start
    // menu themselves are not.
    EXPECT_THAT(Recorded("Folders"), ElementsAre(desktop + "\\Demo Apps", programsFolder + "\\Demo Apps"));
    // A shortcut entry is one step however many links it makes: Run has four links and still
    // counts once.
    EXPECT_EQ(wizard.ProgressBar1.Position(), 2);
}

TEST_P(Engine, IniEntriesGetTheirResolvedPathsAndAnEmptyListLeavesTheFileAlone) {
    const struct {
        const char* what;
        std::vector<std::string> entries;
        const char* file;
    } cases[] = {
        {"entries",
         {"Paths~Program~<INSTALLDIR>demo.exe", "Paths~Help~<sub1>help\\index.htm", "Other~Key~<NOWHERE>x"},
         "[Paths]\r\nProgram=C:\\Program Files\\Demo\\demo.exe\r\n"
         "Help=C:\\Program Files\\Demo\\Help\\help\\index.htm\r\n"
         "[Keep]\r\nA=1\r\n"},
        {"no entries", {}, "[Paths]\r\nProgram=old\r\n[Keep]\r\nA=1\r\n"},
    };
    // The INI file is put back in each round, so the case without entries starts from the old
    // value and not from the first round's result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.DirectoryEntries = {"<INSTALLDIR>~", "<SUB1>~Help"};
        state.IniFileName = "demo.ini";
        state.IniEntries = c.entries;
        Files().PutFile("C:\\WINDOWS\\demo.ini", "[Paths]\r\nProgram=old\r\n[Keep]\r\nA=1\r\n");

        TZUV& wizard = Install();

        // Program is replaced where it stands and Help added at the end of its section, before
        // [Keep]. The entry with the unknown tag writes nothing, so there is no [Other] section.
        EXPECT_EQ(Bytes("C:\\WINDOWS\\demo.ini"), c.file);
        // The file is recorded as soon as the script names one, even if no entry was written to
        // it.
        EXPECT_EQ(Recorded("UNINS").back(), "C:\\WINDOWS\\demo.ini");
        EXPECT_EQ(wizard.ProgressBar1.Position(), c.entries.empty() ? 0 : 2);
    }
}

TEST_P(Engine, IniEntriesWithoutAnIniFileAreNotWrittenAnywhere) {
    state.IniEntries = {"Paths~Program~<INSTALLDIR>demo.exe"};
    // On Windows, WIN.INI is the file for profile entries that name none. It is laid out here so
    // that a value landing in it would change its bytes.
    Files().PutFile("C:\\WINDOWS\\WIN.INI", "[windows]\r\n");
    User().AnswerBox("Not installed:\r\n\r\nINI entry [Paths] Program", ui::ModalResult::Ok);

    TZUV& wizard = Install();

    // A missing file name only puts the entry on the list of things not installed; the run still
    // completes.
    EXPECT_EQ(wizard.Result(), InstallResult::Completed);
    EXPECT_EQ(wizard.NotInstalled(), std::vector<std::string>{"INI entry [Paths] Program"});
    EXPECT_EQ(Bytes("C:\\WINDOWS\\WIN.INI"), "[windows]\r\n");
    // WIN.INI is the single match, so no INI file was created under another name either.
    EXPECT_THAT(Files().FindFiles("C:\\WINDOWS\\*.ini", sys::attr::AnyFile), ::testing::SizeIs(1));
    EXPECT_THAT(log.lines, Contains("Could not write the INI entries (the script names no INI file)"));
    EXPECT_EQ(wizard.ProgressBar1.Position(), 0);
}

TEST_P(Engine, TheLaunchProgramLosesItsTagAndSetupProgramsStartWhateverTheChoice) {
    const struct {
        const char* launch;
        bool returnToWindows;  // the user's final choice
        const char* file;      // launched, or null
        // The expected directory keeps its trailing backslash, so directory and file together give
        // the whole rewritten path. In the third row "<SUB1>" is six characters long: "go<SUB" is
        // lost and "1>run.exe" goes below Tools.
        const char* directory;
    } cases[] = {
        {"<INSTALLDIR>bin\\demo.exe", false, "demo.exe", "C:\\Program Files\\Demo\\bin\\"},
        {"<INSTALLDIR>bin\\demo.exe", true, nullptr, nullptr},
        // A tag in the middle still takes its length off the front.
        {"go<SUB1>run.exe", false, "1>run.exe", "C:\\Program Files\\Demo\\Tools\\"},
        {"C:\\Tools\\app.exe", false, "app.exe", "C:\\Tools\\"},
        {"<INSTALLDIR>Setup.exe", true, "Setup.exe", "C:\\Program Files\\Demo\\"},
        {"<INSTALLDIR>more\\install.bat", true, "install.bat", "C:\\Program Files\\Demo\\more\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launch);
        state.DirectoryEntries = {"<INSTALLDIR>~", "<SUB1>~Tools"};
        // The run rewrites this string, so each round has to set it again.
        state.LaunchProgram = c.launch;
        // The list of launches grows from round to round; only the difference tells what this
        // round started.
        const std::size_t before = Files().Launches().size();

        Install([&](TZUV& wizard) {
            // The second button is the choice to return to Windows. It is clicked only while the
            // first is enabled, that is, while the user has a choice to make.
            if (c.returnToWindows && wizard.RadioButton1.Enabled()) User().Click(wizard.RadioButton2);
        });

        const auto& launches = Files().Launches();
        // This row has null pointers for file and directory, so it must leave before the
        // comparisons below.
        if (c.file == nullptr) {
            EXPECT_EQ(launches.size(), before);
            continue;
        }
        ASSERT_EQ(launches.size(), before + 1);
        EXPECT_EQ(launches.back().file, c.file);
        EXPECT_EQ(launches.back().parameters, "");
        EXPECT_EQ(launches.back().directory, c.directory);
        EXPECT_EQ(launches.back().showCommand, 5);
        // The launch program is changed in the shared state itself, tag replaced by directory, and
        // not in a copy.
        EXPECT_EQ(state.LaunchProgram, std::string(c.directory) + c.file);
        // None of them was installed: the shell could start none.
        EXPECT_THAT(log.lines, Contains("Could not start " + state.LaunchProgram + " in " + c.directory));
    }
}

TEST_P(Engine, TheRegistryEntryGivesTheSizeWrittenAndTheLaunchedProgramsIcon) {
    const struct {
        bool launch;
        std::optional<std::string> icon;
    } cases[] = {
        {true, destination + "\\demo.exe"},
        {false, std::nullopt},
    };
    const std::string key = UninstallKey("Demo 1.0");
    for (const auto& c : cases) {
        // The launch program was rewritten and the work copies were deleted in the round before,
        // so everything is laid out again.
        state.LaunchProgram = "<INSTALLDIR>demo.exe";
        // The registry entry depends on uninstaller.exe being among the files. The missing
        // gone.txt must not add to the size.
        state.FileEntries = {"demo.exe~<INSTALLDIR>~", "uninstaller.exe~<INSTALLDIR>~", "gone.txt~<INSTALLDIR>~"};
        // 8 + 16 bytes of install.exe and install.cfg, 3000 + 2000 of the
        // files: 5024 bytes, 5 kilobytes rounded up. gone.txt is not there.
        PutWork("demo.exe", std::string(3000, 'd'));
        PutWork("uninstaller.exe", std::string(2000, 'u'));
        User().AnswerBox("File " + destination + "\\gone.txt", ui::ModalResult::Ok);

        Install([&](TZUV& wizard) {
            if (!c.launch) User().Click(wizard.RadioButton2);
        });

        EXPECT_EQ(Files().GetRegistryString(key, "DisplayName"), "Demo 1.0");
        // The path is in quotes because it contains a space. The product title follows outside the
        // quotes.
        EXPECT_EQ(Files().GetRegistryString(key, "UninstallString"),
                  "\"" + destination + "\\uninstaller.exe\" Demo 1.0");
        EXPECT_EQ(Files().GetRegistryDword(key, "EstimatedSize"), 5u);
        // Without a launch the value must be absent, which the empty optional stands for, and not
        // merely empty.
        EXPECT_EQ(Files().GetRegistryString(key, "DisplayIcon"), c.icon);
        // Were the key left, the second round would find the icon written by the first.
        Files().DeleteRegistryKey(key);
    }
}

}  // namespace
}  // namespace zuv::wizard::test

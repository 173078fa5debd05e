/*
 * Checks that TShortcuts writes the right links in the right folders, lists the existing program
 * folders and reports failures. The tests on every machine save links below the install machine's
 * Windows directory and read them back, on the real shell also from the file's bytes. The
 * remaining tests use an in-memory system, where folders can be moved or removed and a fault can
 * be planted. In each test the public fields are set first and CreateShortcuts then acts on them.
 */
#include "wizard/shortcuts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/windows_dir.h"
#include "shell/file_utils.h"
#include "sys/memory/memory_system.h"
#include "wizard/errors.h"
#include "link_file.h"
#include "wizard_machine.h"

namespace zuv::wizard {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;
using test::OnEveryMachine;

class ShortcutsOnEveryMachine : public OnEveryMachine {
protected:
    void SetUp() override {
        // The base class goes first, since the lines below already ask the machine for its folders
        // and put files on it.
        OnEveryMachine::SetUp();
        dir_ = InstallDir();
        windowsDir_ = shell::GetWindowsDir(System());
        for (const std::string name : {"sample.exe", "sample.ico", "other.exe"}) Put("Program Files\\Sample\\" + name, "");
    }

    // A link as it must have been saved, read back through the machine and,
    // from the real shell, also from the file's own bytes.
    void ExpectLink(const std::string& underWindows, const std::string& target) {
        // The helper is called in a loop, so the trace tells which link a failure belongs to.
        SCOPED_TRACE(underWindows);
        const std::string linkFile = windowsDir_ + "\\" + underWindows;
        const auto link = System().LoadShellLink(linkFile);
        // A failed assertion leaves only this helper. The calling test goes on with its next link.
        ASSERT_TRUE(link);
        EXPECT_EQ(link->path, target);
        // The working directory is the target's directory with its closing backslash kept.
        EXPECT_EQ(link->workingDirectory, dir_ + "\\");
        EXPECT_EQ(link->iconLocation, dir_ + "\\sample.ico");
        EXPECT_EQ(link->iconIndex, 0);
        // The memory machine's link files only stand for links.
        if (GetParam().name != "win32") return;
        // Get takes a path relative to the machine's root, so the same file is named here from
        // "WINDOWS\\" and not by windowsDir_.
        const auto fields = test::ParseLinkFile(Get("WINDOWS\\" + underWindows));
        ASSERT_TRUE(fields);
        EXPECT_EQ(fields->workingDirectory, dir_ + "\\");
        EXPECT_EQ(fields->iconLocation, dir_ + "\\sample.ico");
        EXPECT_EQ(fields->iconIndex, 0);
        // Nothing else is set: no description, arguments, hot key or show
        // command of its own.
        EXPECT_EQ(fields->description, std::nullopt);
        EXPECT_EQ(fields->arguments, std::nullopt);
        EXPECT_EQ(fields->hotKey, 0);
        EXPECT_EQ(fields->showCommand, 1u);  // SW_SHOWNORMAL
    }

    // The four placement flags are left as the constructor set them. Each test switches on the
    // ones it needs.
    TShortcuts SampleShortcuts() {
        TShortcuts shortcuts(System());
        shortcuts.RunProgram = dir_ + "\\sample.exe";
        shortcuts.Folder = "Sample Apps";
        shortcuts.ProgramName = "Sample";
        shortcuts.IconFile = dir_ + "\\sample.ico";
        return shortcuts;
    }

    std::string dir_;
    std::string windowsDir_;
};

TEST_P(ShortcutsOnEveryMachine, WritesProgramFoldersOnTheDesktopInTheStartMenuAndUnderPrograms) {
    TShortcuts shortcuts = SampleShortcuts();
    shortcuts.FolderDesktop = true;
    shortcuts.FolderStartMenu = true;
    shortcuts.Desktop = true;
    shortcuts.StartMenu = true;
    shortcuts.CreateShortcuts();

    // The program folders are made with their parents; the desktop and the
    // Start menu then exist for the two direct links.
    for (const std::string link : {"Desktop\\Sample Apps\\Sample.lnk", "Start Menu\\Programs\\Sample Apps\\Sample.lnk",
                                   "Start Menu\\Sample Apps\\Sample.lnk", "Desktop\\Sample.lnk", "Start Menu\\Sample.lnk"}) {
        ExpectLink(link, dir_ + "\\sample.exe");
    }
}

TEST_P(ShortcutsOnEveryMachine, OverwritesAnExistingShortcut) {
    TShortcuts shortcuts = SampleShortcuts();
    shortcuts.CreateShortcuts();
    // Only the target changes, so the second run writes to the same link file. Reading back the
    // new target shows that the old link did not survive.
    shortcuts.RunProgram = dir_ + "\\other.exe";
    shortcuts.CreateShortcuts();
    ExpectLink("Start Menu\\Programs\\Sample Apps\\Sample.lnk", dir_ + "\\other.exe");
}

TEST_P(ShortcutsOnEveryMachine, FolderListHoldsTheProgramsFolderWithoutDotNamesLinksAndHiddenEntries) {
    const std::string programs = windowsDir_ + "\\Start Menu\\Programs\\";
    // This call also makes the missing parents, so it has to come before the plain CreateDirectory
    // calls below it.
    shell::MakeDirectoryPath(System(), programs + "Accessories");
    System().CreateDirectory(programs + "Games");
    System().CreateDirectory(programs + ".config");
    System().CreateDirectory(programs + "Secret");
    System().SetAttributes(programs + "Secret", sys::attr::Directory | sys::attr::Hidden);
    // "Tool.LNK" shows that letter case does not matter, and "Old.lnk.bak" that a name is left out
    // even when .lnk is not at its end. "readme.txt" stays, so ordinary files are listed along
    // with folders.
    for (const std::string name : {"readme.txt", "Tool.LNK", "Old.lnk.bak", "hidden.txt"}) {
        Put("WINDOWS\\Start Menu\\Programs\\" + name, "");
    }
    // The attribute can be set only once the file is there, hence after the loop.
    System().SetAttributes(programs + "hidden.txt", sys::attr::Hidden);

    TShortcuts shortcuts(System());
    // The constructor has already filled the list. Its order is left open, as machines may report
    // their entries differently.
    EXPECT_THAT(shortcuts.FolderList, UnorderedElementsAre("Accessories", "Games", "readme.txt"));
    System().CreateDirectory(programs + "Utilities");
    // The list is not refreshed by itself when a folder is added. Loading again replaces the old
    // entries, otherwise "Games" and the others would appear twice.
    shortcuts.LoadFolderList();
    EXPECT_THAT(shortcuts.FolderList, UnorderedElementsAre("Accessories", "Games", "readme.txt", "Utilities"));
}

ZUV_ON_EVERY_MACHINE(ShortcutsOnEveryMachine);

// A shortcut App in the program folder App on a machine of its own.
TShortcuts AppShortcuts(sys::System& system, const std::string& runProgram) {
    TShortcuts shortcuts(system);
    shortcuts.RunProgram = runProgram;
    shortcuts.Folder = "App";
    shortcuts.ProgramName = "App";
    return shortcuts;
}

TEST(Shortcuts, AProgramWithoutADirectoryGetsAnEmptyWorkingDirectory) {
    sys::MemorySystem system;
    // "notepad.exe" holds no backslash, so there is no directory part to take over as the working
    // directory.
    AppShortcuts(system, "notepad.exe").CreateShortcuts();
    const auto link = system.LoadShellLink("C:\\WINDOWS\\Start Menu\\Programs\\App\\App.lnk");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, "notepad.exe");
    EXPECT_EQ(link->workingDirectory, "");
}

TEST(Shortcuts, ALinkThatCannotBeSavedIsReportedAfterTheOthersAreWritten) {
    sys::MemorySystem system;
    // The desktop itself is never made, so without it its direct link fails.
    ASSERT_TRUE(system.RemoveDirectory("C:\\WINDOWS\\Desktop"));
    TShortcuts shortcuts = AppShortcuts(system, "C:\\App\\app.exe");
    shortcuts.Desktop = true;
    shortcuts.StartMenu = true;
    // The planted fault strikes the link under Programs, which is written first. The desktop link
    // then fails by itself because its folder is gone, so two of the three links fail.
    system.FailNext(sys::Fault::Create);
    try {
        shortcuts.CreateShortcuts();
        // Reached only if CreateShortcuts returns normally, which must not happen after a failed
        // link.
        FAIL() << "no error";
    } catch (const EShortcutError& error) {
        // The first failure is the one reported.
        EXPECT_THAT(error.Message(), HasSubstr("C:\\WINDOWS\\Start Menu\\Programs\\App\\App.lnk"));
    }
    // The failed attempt must not have made the desktop folder as a side effect.
    EXPECT_FALSE(system.GetAttributes("C:\\WINDOWS\\Desktop"));
    // The Start-menu link comes after both failures. Its presence shows that the error is held
    // until every link has been tried.
    EXPECT_TRUE(system.LoadShellLink("C:\\WINDOWS\\Start Menu\\App.lnk"));
}

TEST(Shortcuts, LinksAndTheFolderListUseTheShellFoldersEveryUserSees) {
    sys::MemorySystem system;
    // The shared folders must be set before the TShortcuts object is made, because its constructor
    // already reads the folder list from Programs.
    system.SetShellFolder(sys::ShellFolder::CommonDesktop, "C:\\All Users\\Desktop");
    system.SetShellFolder(sys::ShellFolder::CommonStartMenu, "C:\\All Users\\Start Menu");
    system.SetShellFolder(sys::ShellFolder::CommonPrograms, "C:\\All Users\\Start Menu\\Programs");
    system.CreateDirectory("C:\\All Users\\Start Menu\\Programs\\Games");
    TShortcuts shortcuts = AppShortcuts(system, "C:\\App\\app.exe");
    EXPECT_THAT(shortcuts.FolderList, ElementsAre("Games"));
    // Desktop with FolderStartMenu asks for two links: one directly on the shared desktop and one
    // in the program folder of the shared Start menu.
    shortcuts.Desktop = true;
    shortcuts.FolderStartMenu = true;
    shortcuts.CreateShortcuts();
    for (const char* link : {"C:\\All Users\\Start Menu\\App\\App.lnk", "C:\\All Users\\Desktop\\App.lnk"}) {
        EXPECT_TRUE(system.LoadShellLink(link)) << link;
    }
    // The desktop below the Windows directory must stay without the link, so it was not written in
    // both places.
    EXPECT_FALSE(system.GetAttributes("C:\\WINDOWS\\Desktop\\App.lnk"));
}

}  // namespace
}  // namespace zuv::wizard

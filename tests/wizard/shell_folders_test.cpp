/*
 * Checks how the wizard picks the folders for its shortcuts and how it finds out whether a folder
 * can be written. The tests of the choice set shell folders on an in-memory system, refuse or
 * remove some of them, and compare what FindShellFolders and EveryShortcutFolder return. The write
 * probe itself runs on every machine the fixture offers, because it must leave real directories as
 * it found them.
 */
#include "wizard/shell_folders.h"

#include <gtest/gtest.h>

#include "sys/memory/memory_system.h"
#include "wizard_machine.h"

namespace zuv::wizard {
namespace {

// The paths are roots only. The test appends each folder's own part, so one row covers the
// desktop, the Start menu and Programs.
struct FolderCase {
    const char* what;
    const char* everyUser;  // null: the shell names none
    bool everyUserWritable;
    const char* own;  // the current user's; null: none
    const char* expected;
};

TEST(ShellFolders, EveryUsersFolderWhenWritableElseTheUsersOwnElseTheWindowsDirectorys) {
    const FolderCase cases[] = {
        {"every user's", "C:\\All", true, "C:\\Me", "C:\\All"},
        {"every user's cannot be written", "C:\\All", false, "C:\\Me", "C:\\Me"},
        {"only the user's own", nullptr, true, "C:\\Me", "C:\\Me"},
        {"every user's unwritable and no own", "C:\\All", false, nullptr, "C:\\All"},
        {"neither", nullptr, true, nullptr, "C:\\WINDOWS"},
    };
    // Each row pairs the shared folder with the user's own one. The member pointer says which
    // result to compare, so a single loop can check all three.
    const struct {
        sys::ShellFolder everyUser;
        sys::ShellFolder own;
        const char* name;
        std::string ShellFolders::*field;
    } folders[] = {
        {sys::ShellFolder::CommonDesktop, sys::ShellFolder::Desktop, "\\Desktop", &ShellFolders::desktop},
        {sys::ShellFolder::CommonStartMenu, sys::ShellFolder::StartMenu, "\\Start Menu", &ShellFolders::startMenu},
        {sys::ShellFolder::CommonPrograms, sys::ShellFolder::Programs, "\\Start Menu\\Programs",
         &ShellFolders::programs},
    };
    for (const FolderCase& c : cases) {
        // A new system for each row keeps refusals and folders of one case out of the next.
        sys::MemorySystem system;
        for (const auto& folder : folders) {
            // A null root becomes an empty string, which is how the system is told that the shell
            // names no such folder.
            const std::string everyUser = c.everyUser ? c.everyUser + std::string(folder.name) : "";
            system.SetShellFolder(folder.everyUser, everyUser);
            system.SetShellFolder(folder.own, c.own ? c.own + std::string(folder.name) : "");
            if (!everyUser.empty() && !c.everyUserWritable) system.DenyChanges(everyUser);
        }
        const ShellFolders found = FindShellFolders(system);
        for (const auto& folder : folders) {
            // In the second row "C:\\All\\Start Menu\\Programs" refuses changes, so programs must
            // be "C:\\Me\\Start Menu\\Programs".
            EXPECT_EQ(found.*folder.field, c.expected + std::string(folder.name)) << c.what;
        }
    }
}

TEST(ShellFolders, AFolderTheShellNamesButThatIsMissingCannotBeWritten) {
    sys::MemorySystem system;
    system.SetShellFolder(sys::ShellFolder::CommonDesktop, "C:\\All\\Desktop");
    system.SetShellFolder(sys::ShellFolder::Desktop, "C:\\Me\\Desktop");
    ASSERT_TRUE(system.RemoveDirectory("C:\\All\\Desktop"));
    EXPECT_EQ(FindShellFolders(system).desktop, "C:\\Me\\Desktop");
}

TEST(ShellFolders, EveryShortcutFolderNamesEachPlaceOnce) {
    sys::MemorySystem system;
    EXPECT_EQ(EveryShortcutFolder(system),
              (std::vector<std::string>{"C:\\WINDOWS\\Desktop", "C:\\WINDOWS\\Start Menu",
                                        "C:\\WINDOWS\\Start Menu\\Programs"}));
    // The order is compared too. The shared desktop now comes first, yet "C:\\WINDOWS\\Desktop"
    // stays in the list, and clearing the user's Start menu does not drop the one below the
    // Windows directory.
    system.SetShellFolder(sys::ShellFolder::CommonDesktop, "C:\\All\\Desktop");
    system.SetShellFolder(sys::ShellFolder::Programs, "C:\\Me\\Programs");
    system.SetShellFolder(sys::ShellFolder::StartMenu, "");
    EXPECT_EQ(EveryShortcutFolder(system),
              (std::vector<std::string>{"C:\\All\\Desktop", "C:\\WINDOWS\\Start Menu",
                                        "C:\\WINDOWS\\Start Menu\\Programs", "C:\\WINDOWS\\Desktop",
                                        "C:\\Me\\Programs"}));
}

class WriteProbeOnEveryMachine : public test::OnEveryMachine {};

TEST_P(WriteProbeOnEveryMachine, LeavesNothingBehindAndTouchesNothingThatWasThere) {
    const std::string dir = InstallDir();
    // A directory and a file with probe-like names are put there first, to show that the probe
    // copes with names already taken.
    ASSERT_TRUE(System().CreateDirectory(dir + "\\~zuvprobe0"));
    Put("Program Files\\Sample\\~zuvprobe1", "mine");
    // Both listings are sorted, so the comparison does not depend on the order in which a machine
    // reports its files.
    const auto before = Sorted(ListNames(dir + "\\*", sys::attr::AnyFile));

    EXPECT_TRUE(CanWriteIn(System(), dir));
    EXPECT_EQ(Sorted(ListNames(dir + "\\*", sys::attr::AnyFile)), before);
    // Equal names would not reveal an overwritten file, so the content is compared as well.
    EXPECT_EQ(Get("Program Files\\Sample\\~zuvprobe1"), "mine");
    EXPECT_FALSE(CanWriteIn(System(), dir + "\\missing"));
}

ZUV_ON_EVERY_MACHINE(WriteProbeOnEveryMachine);

TEST(ShellFolders, AFolderThatRefusesChangesCannotBeWritten) {
    sys::MemorySystem system;
    system.DenyChanges("C:\\Locked");
    EXPECT_FALSE(CanWriteIn(system, "C:\\Locked"));
    // The refusal concerns one folder only; another on the same system still passes the probe.
    EXPECT_TRUE(CanWriteIn(system, "C:\\WINDOWS"));
}

}  // namespace
}  // namespace zuv::wizard

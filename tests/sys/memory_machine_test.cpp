// What only the memory machine has: injected faults, a free-space figure,
// a settable clock, Windows and system directory and shell folders,
// directories that deny changes, and the logs of launches, privileges and
// restart requests.
#include <gtest/gtest.h>

#include "sys/dos_time.h"
#include "sys/memory/memory_system.h"

namespace zuv::sys {
namespace {

// Exercises the controls and logs that MemorySystem offers beyond the ordinary system calls. Each
// test builds its own machine, sets a control such as a fault, a free-space figure or a clock, and
// then makes ordinary calls to see the effect, so nothing carries over between tests. Create opens
// a file for writing and replaces an old one; a caller that ignores the returned pointer closes
// the file at once, while one that goes on writing keeps it and resets it when done.
std::unique_ptr<File> Create(MemorySystem& machine, const std::string& path) {
    return machine.OpenFile(path, FileAccess::Write, FileShare::Exclusive, FileCreate::CreateAlways);
}

TEST(MemoryMachine, EachInjectedFaultHitsOnceAndOnlyItsOwnKind) {
    MemorySystem machine;
    // An armed fault waits until a call of its kind uses it up, so several kinds can be armed at
    // the same time.
    machine.FailNext(Fault::Create);
    machine.FailNext(Fault::Delete);
    // PutFile succeeds although a creation fault is armed, and it leaves that fault for the Create
    // below.
    ASSERT_TRUE(machine.PutFile("C:\\a.txt", "a"));
    // The delete fault does not touch creation, and the creation fault only the next one.
    EXPECT_FALSE(Create(machine, "C:\\b.txt"));
    EXPECT_EQ(machine.LastError(), Error::Injected);
    EXPECT_TRUE(Create(machine, "C:\\b.txt"));
    // Still armed after two attempts at creation; the second deletion then finds it spent.
    EXPECT_FALSE(machine.DeleteFile("C:\\a.txt"));
    EXPECT_TRUE(machine.DeleteFile("C:\\a.txt"));

    machine.FailNext(Fault::Write);
    auto file = Create(machine, "C:\\c.txt");
    ASSERT_TRUE(file);
    // A failed write shows as a count of 0 and leaves the file usable: the same call then writes
    // both bytes.
    EXPECT_EQ(file->Write("xy", 2), 0u);
    EXPECT_EQ(machine.LastError(), Error::Injected);
    EXPECT_EQ(file->Write("xy", 2), 2u);
    file.reset();

    machine.FailNext(Fault::ProfileWrite);
    EXPECT_FALSE(machine.WriteProfileString("C:\\p.ini", "S", "k", "v"));
    EXPECT_TRUE(machine.WriteProfileString("C:\\p.ini", "S", "k", "v"));
    machine.FailNext(Fault::ProfileWrite);
    // Erasing a section counts as a profile write too. The value read next shows that the failed
    // erasure took nothing away.
    EXPECT_FALSE(machine.EraseProfileSection("C:\\p.ini", "S"));
    EXPECT_EQ(machine.GetProfileString("C:\\p.ini", "S", "k", ""), "v");

    machine.FailNext(Fault::RegistryWrite);
    EXPECT_FALSE(machine.CreateRegistryKey("Software\\T"));
    EXPECT_TRUE(machine.CreateRegistryKey("Software\\T"));
    // Creating a key and setting a value share one kind of fault, so it has to be armed again for
    // the second check.
    machine.FailNext(Fault::RegistryWrite);
    EXPECT_FALSE(machine.SetRegistryString("Software\\T", "n", "v"));
    EXPECT_TRUE(machine.SetRegistryString("Software\\T", "n", "v"));
    EXPECT_EQ(machine.RegistryListing(), std::vector<std::string>{"Software\\T\\n=v"});
}

TEST(MemoryMachine, AFaultAimedAtAPathHitsOnlyCallsOnThatPath) {
    MemorySystem machine;
    // The second argument is a piece of the path, matched without regard to case: "\target\" hits
    // C:\Target\a.txt, and "b.TXT" hits C:\B.txt.
    machine.FailNext(Fault::Create, "\\target\\");
    machine.FailNext(Fault::Write, "b.TXT");
    machine.FailNext(Fault::ProfileWrite, "app.ini");
    machine.FailNext(Fault::RegistryWrite, "\\Product");
    // This call and the next two are of kinds that have a fault armed, but their paths do not
    // match, so they must succeed and leave the faults in place.
    EXPECT_TRUE(Create(machine, "C:\\a.txt"));
    EXPECT_TRUE(machine.WriteProfileString("C:\\other.ini", "S", "k", "v"));
    EXPECT_TRUE(machine.CreateRegistryKey("Software\\Other"));
    ASSERT_TRUE(machine.CreateDirectory("C:\\Target"));
    EXPECT_FALSE(Create(machine, "C:\\Target\\a.txt"));
    EXPECT_EQ(machine.LastError(), Error::Injected);
    EXPECT_TRUE(Create(machine, "C:\\Target\\a.txt"));

    // Opening the file does not use up its write fault; the first Write does.
    auto file = Create(machine, "C:\\B.txt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Write("xy", 2), 0u);
    EXPECT_EQ(file->Write("xy", 2), 2u);
    file.reset();

    EXPECT_FALSE(machine.WriteProfileString("APP.INI", "S", "k", "v"));
    EXPECT_TRUE(machine.WriteProfileString("APP.INI", "S", "k", "v"));
    // The fault hits here because the key ends in "\Product". It is then spent, so creating that
    // key succeeds.
    EXPECT_FALSE(machine.SetRegistryString("Software\\Product", "n", "v"));
    EXPECT_TRUE(machine.CreateRegistryKey("Software\\Product"));
}

TEST(MemoryMachine, WritesBeyondTheFreeSpaceFailWithDiskFull) {
    MemorySystem machine;
    machine.SetFreeSpace(10);
    auto file = Create(machine, "C:\\big.bin");
    ASSERT_TRUE(file);
    // Filling the space to the last byte is allowed: 10 - 10 leaves 0, and only the next byte
    // fails.
    EXPECT_EQ(file->Write("0123456789", 10), 10u);
    EXPECT_EQ(machine.FreeDiskSpace("C:\\"), 0u);
    EXPECT_EQ(file->Write("x", 1), 0u);
    EXPECT_EQ(machine.LastError(), Error::DiskFull);
    // Rewriting inside the file needs no more room.
    file->Seek(0, SeekOrigin::Begin);
    EXPECT_EQ(file->Write("ab", 2), 2u);
    file.reset();
    EXPECT_TRUE(machine.DeleteFile("C:\\big.bin"));
    // Deleting the file gives back its 10 bytes. The two bytes rewritten inside it were not
    // counted a second time.
    EXPECT_EQ(machine.FreeDiskSpace("C:\\"), 10u);
    // A drive the machine does not have gives no figure at all, which differs from a figure of 0.
    EXPECT_FALSE(machine.FreeDiskSpace("Q:\\"));
}

TEST(MemoryMachine, StampsFilesWithItsClock) {
    MemorySystem machine;
    const LocalTime noon{2003, 4, 5, 12, 0, 0};
    machine.SetClock(noon);
    EXPECT_EQ(machine.Now().year, 2003);
    // The returned file is closed at the end of this statement, before the search reads its time.
    ASSERT_TRUE(Create(machine, "C:\\stamped.txt"));
    const auto found = machine.FindFiles("C:\\stamped.txt", attr::AnyFile);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].lastWrite, PackDosDateTime(noon));
}

TEST(MemoryMachine, TheWindowsDirectoryCanBeMovedAndLengthened) {
    MemorySystem machine;
    EXPECT_EQ(machine.GetWindowsDirectory(), "C:\\WINDOWS");
    // 3 + 150 + 8 characters make a path of 161.
    const std::string deep = "D:\\" + std::string(150, 'w') + "\\Windows";
    machine.SetWindowsDirectory(deep);
    EXPECT_EQ(machine.GetWindowsDirectory(), deep);
    // Setting the directory also creates it, here on another drive than before.
    EXPECT_TRUE(*machine.GetAttributes(deep) & attr::Directory);
    // A profile name without a directory lands in the Windows directory, so it follows the move.
    EXPECT_TRUE(machine.WriteProfileString("win.ini", "S", "k", "v"));
    EXPECT_EQ(machine.FileBytes(deep + "\\win.ini"), "[S]\r\nk=v\r\n");
}

TEST(MemoryMachine, TheSystemDirectoryAndShellFoldersFollowTheWindowsDirectoryUntilSetOnTheirOwn) {
    MemorySystem machine;
    EXPECT_EQ(machine.GetSystemDirectory(), "C:\\WINDOWS\\System");
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::CommonDesktop), "C:\\WINDOWS\\Desktop");
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::StartMenu), "C:\\WINDOWS\\Start Menu");
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::Programs), "C:\\WINDOWS\\Start Menu\\Programs");

    // The closing separator is dropped when the folder is read back.
    machine.SetShellFolder(ShellFolder::CommonPrograms, "C:\\All Users\\Programs\\");
    machine.SetShellFolder(ShellFolder::Desktop, "");
    // Moved after two folders were set on their own: those two keep their settings, while the
    // system directory and the other folders follow to D:\WIN.
    machine.SetWindowsDirectory("D:\\WIN");
    EXPECT_EQ(machine.GetSystemDirectory(), "D:\\WIN\\System");
    EXPECT_TRUE(*machine.GetAttributes("D:\\WIN\\System") & attr::Directory);
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::CommonDesktop), "D:\\WIN\\Desktop");
    // The folders that follow are created as well, with the levels between them.
    EXPECT_TRUE(*machine.GetAttributes("D:\\WIN\\Start Menu\\Programs") & attr::Directory);
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::CommonPrograms), "C:\\All Users\\Programs");
    EXPECT_TRUE(*machine.GetAttributes("C:\\All Users\\Programs") & attr::Directory);
    // A folder set empty is one the shell does not have.
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::Desktop), "");
    EXPECT_EQ(machine.LastError(), Error::FileNotFound);

    // Once set, the system directory stays on D: when the Windows directory moves to E:.
    machine.SetSystemDirectory("D:\\WIN\\SYSTEM32");
    machine.SetWindowsDirectory("E:\\WINNT");
    EXPECT_EQ(machine.GetSystemDirectory(), "D:\\WIN\\SYSTEM32");
    // Program Files lies on the Windows directory's drive; there are no
    // profile folders until set.
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::ProgramFiles), "E:\\Program Files");
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::Documents), "");
    machine.SetShellFolder(ShellFolder::Documents, "E:\\My Documents");
    EXPECT_EQ(machine.GetShellFolder(ShellFolder::Documents), "E:\\My Documents");
}

TEST(MemoryMachine, ADirectoryThatDeniesChangesKeepsItsEntries) {
    MemorySystem machine;
    // PutFile makes the missing parents, so Locked and Sub need no calls of their own.
    ASSERT_TRUE(machine.PutFile("C:\\Locked\\old.txt", "old"));
    ASSERT_TRUE(machine.PutFile("C:\\Locked\\Sub\\inner.txt", "in"));
    ASSERT_TRUE(machine.CreateDirectory("C:\\Locked\\Empty"));
    // Set only after the entries are in place, because creating Empty would be refused from here
    // on.
    machine.DenyChanges("C:\\Locked");
    EXPECT_FALSE(Create(machine, "C:\\Locked\\new.txt"));
    EXPECT_EQ(machine.LastError(), Error::AccessDenied);
    // Replacing an existing file is denied like making a new one, and its old text must survive.
    EXPECT_FALSE(Create(machine, "C:\\Locked\\old.txt"));
    EXPECT_FALSE(machine.DeleteFile("C:\\Locked\\old.txt"));
    EXPECT_FALSE(machine.CreateDirectory("C:\\Locked\\New"));
    // Empty has no entries, so only the denial can be the reason for this refusal.
    EXPECT_FALSE(machine.RemoveDirectory("C:\\Locked\\Empty"));
    EXPECT_EQ(machine.LastError(), Error::AccessDenied);
    EXPECT_EQ(machine.FileBytes("C:\\Locked\\old.txt"), "old");
    // Only the directory's own entries: its subdirectories go on as before.
    EXPECT_TRUE(machine.DeleteFile("C:\\Locked\\Sub\\inner.txt"));
}

TEST(MemoryMachine, LogsShellLaunchesAndFindsProgramsInTheirDirectory) {
    MemorySystem machine;
    ASSERT_TRUE(machine.PutFile("C:\\App\\run.exe", "MZ"));
    // The program is looked up in the directory given. As with ShellExecute, a value above 32
    // means success, and 2 means that the file was not found.
    EXPECT_EQ(machine.ShellOpen("run.exe", "", "C:\\App\\", 5), 33);
    EXPECT_EQ(machine.ShellOpen("gone.exe", "-x", "C:\\App\\", 1), 2);
    // The failed launch is logged too, with the arguments it was given.
    ASSERT_EQ(machine.Launches().size(), 2u);
    EXPECT_EQ(machine.Launches()[0].file, "run.exe");
    EXPECT_EQ(machine.Launches()[0].directory, "C:\\App\\");
    EXPECT_EQ(machine.Launches()[0].showCommand, 5);
    EXPECT_EQ(machine.Launches()[1].parameters, "-x");
}

TEST(MemoryMachine, EndsWindowsOnlyWithTheShutdownPrivilege) {
    MemorySystem machine;
    EXPECT_FALSE(machine.ExitWindows(2));
    EXPECT_TRUE(machine.SetPrivilege("SeShutdownPrivilege", true));
    EXPECT_TRUE(machine.PrivilegeEnabled("SeShutdownPrivilege"));
    EXPECT_TRUE(machine.ExitWindows(2));
    // Holds one entry after two calls: the request refused for want of the privilege was not
    // logged.
    EXPECT_EQ(machine.ExitRequests(), std::vector<std::uint32_t>{2});

    machine.SetRefuseExitWindows(true);
    // The privilege is still enabled, so the refusal comes from the switch alone, and it adds
    // nothing to the log.
    EXPECT_FALSE(machine.ExitWindows(2));
    EXPECT_EQ(machine.ExitRequests().size(), 1u);

    // Without access tokens there are no privileges, and nothing stops the request.
    MemorySystem old;
    old.SetAccessTokens(false);
    EXPECT_FALSE(old.SetPrivilege("SeShutdownPrivilege", true));
    EXPECT_EQ(old.LastError(), Error::NotSupported);
    EXPECT_TRUE(old.ExitWindows(2));
    // A privilege change that failed is not logged.
    EXPECT_TRUE(old.PrivilegeChanges().empty());
}

TEST(MemoryMachine, KeepsStoredCaseAndFindsByAnyCase) {
    MemorySystem machine;
    ASSERT_TRUE(machine.CreateDirectory("C:\\Program Files"));
    // The directory is found in spite of the other case, so the file joins the existing one
    // instead of making a second.
    ASSERT_TRUE(machine.PutFile("c:\\PROGRAM FILES\\ReadMe.TXT", "r"));
    const auto found = machine.FindFiles("C:\\program files\\*", attr::AnyFile);
    // ".", ".." and the file, which therefore stands at index 2 with its name as it was first
    // written.
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[2].name, "ReadMe.TXT");
    EXPECT_EQ(machine.FileBytes("C:\\Program Files\\readme.txt"), "r");
    // A drive root has no dot entries, so the directory itself comes first, in the case it was
    // created with.
    EXPECT_EQ(machine.FindFiles("C:\\*", attr::Directory)[0].name, "Program Files");
}

TEST(MemoryMachine, CountsYields) {
    MemorySystem machine;
    machine.YieldProcessor();
    machine.YieldProcessor();
    EXPECT_EQ(machine.YieldCount(), 2);
}

}  // namespace
}  // namespace zuv::sys

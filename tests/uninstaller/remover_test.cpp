// What each recorded key removes, and every safety rule that keeps
// something, one removal step at a time on the memory machine.
#include "uninstaller/remover.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "installed_product.h"

namespace zuv::uninstaller {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace test;

// The same path that UseProfileFolders sets as the user's documents folder; the refusal of
// patterns there depends on the two agreeing.
const std::string Documents = "C:\\Documents and Settings\\Me\\My Documents";

// Every file a case may touch; each case sees which of them it removed.
const std::vector<std::string> Files = {
    InstallDir + "\\a.txt",          InstallDir + "\\b.dat",         InstallDir + "\\B",
    InstallDir + "\\sub\\c.txt",     InstallDir + "\\Setup\\s.txt",  ProgramFolder + "\\Tool.lnk",
    ProgramFolder + "\\Tool.txt",    Desktop + "\\Tool.lnk",         Desktop + "\\Tool.doc",
    IniFile,                         "C:\\WINDOWS\\win.ini",         "C:\\WINDOWS\\System\\USER32.DLL",
    "C:\\Other\\keep.txt",           Documents + "\\letter.doc",     "C:\\Program Files\\other.txt",
    "C:\\autoexec.bat",              Uninstaller,                    RecordFile,
};

// A machine holding Files, its uninstaller in the installation directory,
// and what a removal on it reports.
class Bench {
public:
    // Only the presence of the files counts, so they all hold the same byte. The program file must
    // be set because Carry works out the installation directory from it.
    Bench() {
        UseProfileFolders(system);
        for (const std::string& file : Files) system.PutFile(file, "x");
        system.SetProgramFile(Uninstaller);
    }

    // Carries the steps with the record's program folders; returns the
    // files of Files removed, in the order of Files.
    std::vector<std::string> Carry(const std::vector<RemovalStep>& steps,
                                   const std::vector<std::string>& recordFolders = {ProgramFolder}) {
        // Read at each call and not kept, so a case that sets another program file first moves the
        // installation directory with it.
        const InstallPlaces places = PlacesOf(system.GetProgramFile());
        // Built after the case has changed the machine, so that links and folders it added are
        // there when the rules are applied.
        const RemovalSafety safety(system, places.installDir, recordFolders);
        Remover remover(system, safety, places, removal, report);
        for (const RemovalStep& step : steps) remover.Carry(step);
        std::vector<std::string> removed;
        // What is gone is read from the machine itself and not from the report, so a removal that
        // went unreported still shows. Directories, and files a case adds itself, are not in Files
        // and need checks of their own.
        for (const std::string& file : Files) {
            if (!system.FileBytes(file)) removed.push_back(file);
        }
        return removed;
    }
    // Uses the default folder list, so ProgramFolder counts as one of the record's own.
    std::vector<std::string> CarryKey(const std::string& key) { return Carry({{StepKind::Recorded, key}}); }
    // Problems add up over every Carry on the same Bench, which is why the table tests make a new
    // one for each case.
    const std::vector<RemovalResult>& Problems() const { return report.Problems(); }
    // The log file must exist by now, since the result is dereferenced as it is.
    std::string Log() { return *system.FileBytes("C:\\removal.log"); }

    // Members are built in the order they are declared: log and removal are made from system, and
    // report from log, so system has to come first and report after log.
    sys::MemorySystem system;
    shell::FileLog log{system, "C:\\removal.log"};
    RemovalReport report{log};
    ImmediateRemoval removal{system};
};

// Each result is compared with the full list of files gone, so one file too many fails the test as
// surely as one too few. Names match without regard to case, and "B.*" takes both "b.dat" and "B",
// which has no extension. The same "Tool.*" means two things: in a program folder it takes
// Tool.lnk and Tool.txt, but on the desktop only Tool.lnk, and Tool.doc stays.
TEST(Remover, EachRecordedKeyRemovesItsFileOrTheMatchingFilesOfItsDirectoryOnly) {
    const struct {
        std::string key;
        std::vector<std::string> removed;
    } cases[] = {
        // The installation directory's files, not its subdirectories', and
        // not the record or the uninstaller, which go last.
        {InstallDir + "\\*.*", {InstallDir + "\\a.txt", InstallDir + "\\b.dat", InstallDir + "\\B"}},
        {InstallDir + "\\B.*", {InstallDir + "\\b.dat", InstallDir + "\\B"}},
        {InstallDir + "\\Setup\\*.*", {InstallDir + "\\Setup\\s.txt"}},
        {InstallDir + "\\a.txt", {InstallDir + "\\a.txt"}},
        {InstallDir + "\\sub\\..\\A.TXT", {InstallDir + "\\a.txt"}},
        {InstallDir + "\\uninstall.cfg", {}},
        // A program folder of the record's own, below the shell's Programs.
        {ProgramFolder + "\\Tool.*", {ProgramFolder + "\\Tool.lnk", ProgramFolder + "\\Tool.txt"}},
        // Directly on the desktop, "Tool.*" is the shortcut made there.
        {Desktop + "\\Tool.*", {Desktop + "\\Tool.lnk"}},
        // An exact path wherever it lies, the Windows directory's INI file too.
        {IniFile, {IniFile}},
        {"C:\\Other\\keep.txt", {"C:\\Other\\keep.txt"}},
        {InstallDir + "\\missing.txt", {}},
        {InstallDir + "\\none.*", {}},
    };
    // A file already missing, a pattern that matches nothing and the record's own name all end
    // without a problem; they are not failures of the removal.
    for (const auto& c : cases) {
        Bench bench;
        EXPECT_EQ(bench.CarryKey(c.key), c.removed) << c.key;
        EXPECT_THAT(bench.Problems(), IsEmpty()) << c.key;
    }
}

// Patterns are judged by their folder, exact paths by the file they name. The path is resolved
// before it is judged: from "C:\Program Files\Sample" the two ".." lead up to "C:\", so
// "\..\..\WINDOWS\*.*" is the Windows directory although it begins with the installation
// directory. A pattern in "sub" is refused too, since of the subdirectories only Setup may be
// emptied by one.
TEST(Remover, PatternsOutsideTheInstallationsFoldersAndWindowsOwnFilesAreRefusedAndReported) {
    const struct {
        std::string key;
        const char* why;
    } cases[] = {
        {"C:\\*.*", "a folder of Windows or of the user"},
        {"C:\\WINDOWS\\*.*", "a folder of Windows or of the user"},
        {"C:\\WINDOWS\\System\\*.DLL", "a folder of Windows or of the user"},
        {"C:\\Program Files\\*.*", "a folder of Windows or of the user"},
        {"C:\\Documents and Settings\\Me\\*.*", "a folder of Windows or of the user"},
        {"C:\\Documents and Settings\\*.*", "a folder of Windows or of the user"},
        {Documents + "\\*.*", "a folder of Windows or of the user"},
        {Desktop + "\\*.*", "a folder of Windows or of the user"},
        {Desktop + "\\T*.*", "a folder of Windows or of the user"},
        {"C:\\Other\\*.*", "only in the installation directory and its own program folders"},
        {InstallDir + "\\sub\\*.*", "only in the installation directory and its own program folders"},
        {InstallDir + "\\..\\..\\WINDOWS\\*.*", "a folder of Windows or of the user"},
        {"Program Files\\Sample\\*.*", "not a full path"},
        {"\\Program Files\\Sample\\a.txt", "not a full path"},
        {"C:\\WINDOWS\\win.ini", "a file of Windows itself"},
        {"C:\\WINDOWS\\System\\user32.dll", "a file of Windows itself"},
        {"C:\\AUTOEXEC.BAT", "a file of Windows itself"},
    };
    for (const auto& c : cases) {
        Bench bench;
        EXPECT_THAT(bench.CarryKey(c.key), IsEmpty()) << c.key;
        // Stops the test here when nothing was reported, because the next lines read the first
        // problem.
        ASSERT_EQ(bench.Problems().size(), 1u) << c.key;
        EXPECT_EQ(bench.Problems()[0].outcome, Outcome::Refused) << c.key;
        EXPECT_THAT(bench.Problems()[0].reason, HasSubstr(c.why)) << c.key;
        EXPECT_THAT(bench.Log(), HasSubstr("Refused: ")) << c.key;
    }
    // A program folder the record does not list is no folder of its own.
    Bench bench;
    // With the folder listed, a pattern in ProgramFolder is followed, as the test above shows;
    // here the list is empty, and that alone makes the difference.
    EXPECT_THAT(bench.Carry({{StepKind::Recorded, ProgramFolder + "\\*.*"}}, {}), IsEmpty());
    EXPECT_EQ(bench.Problems().size(), 1u);
}

TEST(Remover, FoldersOfWindowsOrTheUserAndEntriesOutsideTheListAreNeverRemoved) {
    Bench bench;
    // An empty directory could be deleted without trouble, so its refusal shows that a FileDir
    // step is judged by place: this one lies outside the installation directory.
    bench.system.CreateDirectory("C:\\Empty");
    // The registry keys made from names with backslashes would lead out of the uninstall list or
    // deeper into it, not to an entry directly in it.
    const std::vector<RemovalStep> steps = {
        {StepKind::Folder, "C:\\WINDOWS\\System"},
        {StepKind::Folder, Programs},
        {StepKind::Folder, "C:\\Documents and Settings\\Me\\Start Menu"},
        {StepKind::Folder, "D:\\"},
        {StepKind::FileDir, "C:\\Empty"},
        {StepKind::RegistryEntry, wizard::UninstallKey("")},
        {StepKind::RegistryEntry, wizard::UninstallKey("..\\..\\Run")},
        {StepKind::RegistryEntry, wizard::UninstallKey("Suite\\\\Tool")},
    };
    bench.Carry(steps);
    // One problem for each step: a refusal does not keep the steps after it from being tried.
    ASSERT_EQ(bench.Problems().size(), steps.size());
    for (const RemovalResult& result : bench.Problems()) EXPECT_EQ(result.outcome, Outcome::Refused) << result.item;
    EXPECT_TRUE(bench.system.GetAttributes("C:\\Empty"));
    EXPECT_TRUE(bench.system.GetAttributes(Programs));
}

// The installation directory is wherever the uninstaller runs from, so here it is the Windows
// directory itself. The rule that protects the folders of Windows has to win over the one that
// allows patterns in the installation directory.
TEST(Remover, AnUninstallerRunFromTheWindowsDirectoryFollowsNoPatternThere) {
    Bench bench;
    bench.system.SetProgramFile("C:\\WINDOWS\\uninstaller.exe");
    bench.Carry({{StepKind::Recorded, "C:\\WINDOWS\\*.*"},
           {StepKind::Recorded, "C:\\WINDOWS\\Setup\\*.*"},
           {StepKind::InstallDir, "C:\\WINDOWS"}});
    ASSERT_EQ(bench.Problems().size(), 3u);
    for (const RemovalResult& result : bench.Problems()) EXPECT_EQ(result.outcome, Outcome::Refused) << result.item;
    // Its "Setup" is no installation's either.
    EXPECT_THAT(bench.Problems()[1].reason, HasSubstr("only in the installation directory"));
    // The INI file lies directly in the Windows directory and would have matched the first
    // pattern.
    EXPECT_TRUE(bench.system.FileBytes(IniFile));
}

TEST(Remover, FilesInUseAndFoldersNotEmptyAreReportedWithTheirReasons) {
    Bench bench;
    // The open file does not share deletion, so deleting it fails with a sharing violation. The
    // handle has to live until Carry has run.
    auto inUse = bench.system.OpenFile(InstallDir + "\\a.txt", sys::FileAccess::Read, sys::FileShare::DenyWrite,
                                  sys::FileCreate::OpenExisting);
    ASSERT_TRUE(inUse);
    // A read-only file is not forced: the attribute stays in place and the deletion fails with
    // access denied.
    bench.system.SetAttributes(InstallDir + "\\b.dat", sys::attr::ReadOnly);
    // Neither folder is emptied first: sub still holds c.txt, and the program folder Tool.lnk and
    // Tool.txt.
    bench.Carry({{StepKind::Recorded, InstallDir + "\\*.*"}, {StepKind::FileDir, InstallDir + "\\sub"},
           {StepKind::Folder, ProgramFolder}});
    // The problems come in the order of the steps, and the one pattern step gives a problem for
    // each file it could not delete.
    EXPECT_THAT(bench.Problems(),
                ElementsAre(RemovalResult{Outcome::NotRemoved, InstallDir + "\\a.txt",
                                          sys::ErrorText(sys::Error::SharingViolation)},
                            RemovalResult{Outcome::NotRemoved, InstallDir + "\\b.dat",
                                          sys::ErrorText(sys::Error::AccessDenied)},
                            RemovalResult{Outcome::NotRemoved, InstallDir + "\\sub",
                                          sys::ErrorText(sys::Error::DirectoryNotEmpty)},
                            RemovalResult{Outcome::NotRemoved, ProgramFolder,
                                          sys::ErrorText(sys::Error::DirectoryNotEmpty)}));
    // The two files that could not be deleted did not keep the pattern from removing the third.
    EXPECT_FALSE(bench.system.FileBytes(InstallDir + "\\B"));
}

TEST(Remover, TheInstallationDirectoryGoesWithTheUninstallerOnlyWhenNothingElseIsLeft) {
    Bench bench;
    // The same order as at the end of a plan. When the directory's own step comes, the record and
    // the uninstaller still lie in it, so it cannot be deleted there and then; it is handed to the
    // removal together with the program file.
    const std::vector<RemovalStep> last = {{StepKind::InstallDir, InstallDir},
                                           {StepKind::Record, RecordFile},
                                           {StepKind::Program, Uninstaller}};
    bench.Carry(last);
    // a.txt and the others are still there: the directory stays.
    EXPECT_EQ(bench.removal.calls, 1);
    EXPECT_EQ(bench.removal.removedDirectory, "");
    EXPECT_THAT(bench.Problems(), ElementsAre(RemovalResult{Outcome::NotRemoved, InstallDir,
                                                              sys::ErrorText(sys::Error::DirectoryNotEmpty)}));
    // The record and the uninstaller go even though their directory has to stay.
    EXPECT_FALSE(bench.system.FileBytes(RecordFile));
    EXPECT_FALSE(bench.system.FileBytes(Uninstaller));

    Bench emptied;
    // These steps clear everything else: the first pattern takes a.txt, b.dat and B, the next two
    // c.txt and s.txt, and then the two empty subdirectories go. The record and the uninstaller
    // are not counted as something left, so no problem is reported.
    std::vector<RemovalStep> steps = {{StepKind::Recorded, InstallDir + "\\*.*"},
                                      {StepKind::Recorded, InstallDir + "\\sub\\c.txt"},
                                      {StepKind::Recorded, InstallDir + "\\Setup\\*.*"},
                                      {StepKind::FileDir, InstallDir + "\\sub"},
                                      {StepKind::SetupDir, InstallDir + "\\Setup"}};
    steps.insert(steps.end(), last.begin(), last.end());
    emptied.Carry(steps);
    EXPECT_EQ(emptied.removal.removedDirectory, InstallDir);
    EXPECT_THAT(emptied.Problems(), IsEmpty());
    // The removal deletes the program file before the directory, which is empty only then.
    EXPECT_FALSE(emptied.system.GetAttributes(InstallDir));
    EXPECT_THAT(emptied.Log(), HasSubstr("Removed when the uninstaller has ended: " + InstallDir + "\r\n"));
}

// A user who can write a folder on the way to what the record names can
// swap that folder for a junction or symbolic link to files of someone
// else's: nothing is removed through one, by pattern or by exact path.
TEST(Remover, NothingIsRemovedThroughAJunctionOrSymbolicLink) {
    // A folder below the program folder, so that a link at ProgramFolder lies on the way to it
    // without being the folder the pattern names.
    const std::string Tools = ProgramFolder + "\\Tools";
    const struct {
        std::string link;
        RemovalStep step;
        std::string behind;  // what lies behind the link and stays
    } cases[] = {
        // The installation directory is itself a link.
        {InstallDir, {StepKind::Recorded, InstallDir + "\\*.*"}, InstallDir + "\\a.txt"},
        {InstallDir, {StepKind::Recorded, InstallDir + "\\sub\\c.txt"}, InstallDir + "\\sub\\c.txt"},
        {InstallDir, {StepKind::InstallDir, InstallDir}, InstallDir},
        {InstallDir, {StepKind::Record, RecordFile}, RecordFile},
        {InstallDir, {StepKind::Program, Uninstaller}, Uninstaller},
        {InstallDir, {StepKind::FileDir, InstallDir + "\\Empty"}, InstallDir + "\\Empty"},
        // A folder of it is one.
        {InstallDir + "\\Setup", {StepKind::Recorded, InstallDir + "\\Setup\\*.*"}, InstallDir + "\\Setup\\s.txt"},
        {InstallDir + "\\sub", {StepKind::Recorded, InstallDir + "\\sub\\c.txt"}, InstallDir + "\\sub\\c.txt"},
        // A folder above it is one.
        {"C:\\Program Files", {StepKind::Recorded, InstallDir + "\\a.txt"}, InstallDir + "\\a.txt"},
        {"C:\\Program Files", {StepKind::Recorded, InstallDir + "\\*.*"}, InstallDir + "\\a.txt"},
        // A program folder of the record's, or one on the way to it.
        {ProgramFolder, {StepKind::Recorded, ProgramFolder + "\\Tool.*"}, ProgramFolder + "\\Tool.lnk"},
        {ProgramFolder, {StepKind::Recorded, Tools + "\\*.*"}, Tools + "\\t.lnk"},
        {ProgramFolder, {StepKind::Folder, ProgramFolder + "\\Empty"}, ProgramFolder + "\\Empty"},
        // The desktop's "Tool.*" is its shortcut: an exact path like any other.
        {Desktop, {StepKind::Recorded, Desktop + "\\Tool.*"}, Desktop + "\\Tool.lnk"},
    };
    for (const auto& c : cases) {
        const std::string what = c.link + " for " + ItemName(c.step);
        Bench bench;
        bench.system.PutFile(Tools + "\\t.lnk", "x");
        // Empty directories could be deleted at once, so if they stay it is because of the link
        // and not because of what they hold.
        bench.system.CreateDirectory(InstallDir + "\\Empty");
        bench.system.CreateDirectory(ProgramFolder + "\\Empty");
        // Marks the folder as a link where it stands. What is in it can still be reached by the
        // same path, so a removal that followed the link would be seen.
        bench.system.MarkReparsePoint(c.link);
        // Both folders are listed as the record's own, so that the patterns in them are not
        // refused for lying outside its folders before the link comes into play.
        EXPECT_THAT(bench.Carry({c.step}, {ProgramFolder, Tools}), IsEmpty()) << what;
        // Asks for attributes and not for bytes, because what lies behind may be a directory.
        EXPECT_TRUE(bench.system.GetAttributes(c.behind)) << what;
        // This file is not in Files, so the result of Carry says nothing about it.
        EXPECT_TRUE(bench.system.GetAttributes(Tools + "\\t.lnk")) << what;
        // For the uninstaller's own step the refusal has to come before the removal is called,
        // since that would delete the program file at once.
        EXPECT_EQ(bench.removal.calls, 0) << what;
        // Exactly one problem, even for "*.*", which would match several files: the folder is
        // refused as a whole and not file by file.
        EXPECT_THAT(bench.Problems(),
                    ElementsAre(AllOf(Field(&RemovalResult::outcome, Outcome::Refused),
                                      Field(&RemovalResult::reason, HasSubstr("passes through a junction or symbolic link")))))
            << what;
        EXPECT_THAT(bench.Log(), HasSubstr("Refused: ")) << what;
    }
}

// Deleting a link deletes the link, not what it leads to; and a link that
// is not on the way to a file does not keep it.
TEST(Remover, ALinkThatIsItselfTheRecordedItemGoesAsALink) {
    // In most cases the link itself is what goes. In the third, the link is a subdirectory, which
    // "*.*" does not touch, and in the fourth it lies elsewhere; both show that b.dat is still
    // removed as usual.
    const struct {
        std::string link;
        RemovalStep step;
        std::string gone;
    } cases[] = {
        {InstallDir + "\\a.txt", {StepKind::Recorded, InstallDir + "\\a.txt"}, InstallDir + "\\a.txt"},
        {InstallDir + "\\a.txt", {StepKind::Recorded, InstallDir + "\\*.*"}, InstallDir + "\\a.txt"},
        {InstallDir + "\\sub", {StepKind::Recorded, InstallDir + "\\*.*"}, InstallDir + "\\b.dat"},
        {"C:\\Other", {StepKind::Recorded, InstallDir + "\\b.dat"}, InstallDir + "\\b.dat"},
        {InstallDir + "\\Empty", {StepKind::FileDir, InstallDir + "\\Empty"}, InstallDir + "\\Empty"},
        {ProgramFolder + "\\Empty", {StepKind::Folder, ProgramFolder + "\\Empty"}, ProgramFolder + "\\Empty"},
    };
    for (const auto& c : cases) {
        const std::string what = c.link + " for " + ItemName(c.step);
        Bench bench;
        bench.system.CreateDirectory(InstallDir + "\\Empty");
        bench.system.CreateDirectory(ProgramFolder + "\\Empty");
        bench.system.MarkReparsePoint(c.link);
        bench.Carry({c.step});
        EXPECT_FALSE(bench.system.GetAttributes(c.gone)) << what;
        EXPECT_THAT(bench.Problems(), IsEmpty()) << what;
        // The item is logged as removed under its own path, like an ordinary file or directory.
        EXPECT_THAT(bench.Log(), HasSubstr("Removed: " + c.gone + "\r\n")) << what;
    }
}

TEST(Remover, AnUninstallerThatCannotArrangeItsRemovalSaysSo) {
    Bench bench;
    // With this set, the removal deletes nothing and returns false with the text as its reason.
    bench.removal.failWith = "it will be deleted when Windows next starts";
    bench.Carry({{StepKind::Program, Uninstaller}});
    // The reason reaches the report word for word, under the uninstaller's path.
    EXPECT_THAT(bench.Problems(), ElementsAre(RemovalResult{Outcome::NotRemoved, Uninstaller,
                                                              "it will be deleted when Windows next starts"}));
}

}  // namespace
}  // namespace zuv::uninstaller

/*
 * Checks what UninstallRecord leaves behind for an installation: the record file uninstall.cfg
 * with its title, file list and folder list, and the uninstall entry in the registry.
 * WriteWorkedExample drives one whole run from OpenRecord through the record calls to CloseRecord,
 * and WorkedExampleRecord spells out the text that run must give, so the two have to change
 * together. The parameterised tests look at the results through the machine fixture, as raw text,
 * through the profile calls and through ReadUninstallRecord. The plain tests build their own
 * MemorySystem, because they need a failing write, a set clock or a listing of the whole registry.
 */
#include "wizard/uninstall_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "shell/windows_dir.h"
#include "sys/memory/memory_system.h"
#include "wizard/errors.h"
#include "wizard/shell_folders.h"
#include "wizard/shortcut_layout.h"
#include "wizard_machine.h"

namespace zuv::wizard {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::OnEveryMachine;

// The installation of the worked example: one file copied into dir, one
// shortcut Sample in the folder Sample Apps with no flags (in the shell
// folders the shortcut maker would find), the INI file sample.ini.
void WriteWorkedExample(sys::System& system, const std::string& dir, const std::string& title) {
    const std::string windowsDir = shell::GetWindowsDir(system);
    UninstallRecord record(system);
    record.OpenRecord(dir, title);
    record.RecordFile(dir + "\\sample.exe");
    // This one call accounts for two lines of the expected record: Sample.* in the file list and
    // the Sample Apps folder in the folder list.
    record.RecordShortcut({FindShellFolders(system), "Sample Apps", "Sample"});
    record.RecordFile(windowsDir + "\\sample.ini");
    record.CloseRecord();
}

// With dir C:\Program Files\Sample, Windows in C:\WINDOWS and the title
// Sample 1.0 (the memory machine), this is the worked example as it stands.
std::string WorkedExampleRecord(const std::string& dir, const std::string& windowsDir, const std::string& title) {
    // The expected text fixes the shell folder as Start Menu\Programs below the Windows directory,
    // so the comparison holds only where FindShellFolders gives that same place.
    const std::string programs = windowsDir + "\\Start Menu\\Programs\\Sample Apps";
    // The two *.* keys come first although no record call names them: OpenRecord puts them there.
    // The others follow in the order of the calls, and each path is a key with nothing after the
    // equals sign.
    return "[Program]\r\n"
           "Title=" + title + "\r\n"
           "[UNINS]\r\n" +
           dir + "\\*.*=\r\n" +
           dir + "\\Setup\\*.*=\r\n" +
           dir + "\\sample.exe=\r\n" +
           programs + "\\Sample.*=\r\n" +
           windowsDir + "\\sample.ini=\r\n"
           "[Folders]\r\n" +
           programs + "=\r\n";
}

std::string RecordPath(const std::string& dir) { return dir + "\\uninstall.cfg"; }

// The same file as RecordPath(InstallDir()), but without the drive, as Get and Put take it. The
// profile calls take the full path instead.
const std::string RecordName = "Program Files\\Sample\\uninstall.cfg";

class UninstallRecordOnEveryMachine : public OnEveryMachine {};

TEST_P(UninstallRecordOnEveryMachine, HoldsTheWorkedExampleByteForByte) {
    const std::string dir = InstallDir();
    const std::string title = Title();
    const std::string windowsDir = shell::GetWindowsDir(System());
    WriteWorkedExample(System(), dir, title);

    // Comparing the raw text also pins down the line ends, the order of the sections and the
    // absence of blank lines, which the profile calls below would not show.
    EXPECT_EQ(Get(RecordName), WorkedExampleRecord(dir, windowsDir, title));
    EXPECT_EQ(System().GetProfileString(RecordPath(dir), "Program", "Title", "?"), title);
    // The default "?" tells a key with an empty value from a missing key: only the missing one
    // would come back as "?".
    EXPECT_EQ(System().GetProfileString(RecordPath(dir), "UNINS", dir + "\\sample.exe", "?"), "");
    EXPECT_THAT(System().GetProfileKeys(RecordPath(dir), "Folders"),
                ElementsAre(windowsDir + "\\Start Menu\\Programs\\Sample Apps"));
}

TEST_P(UninstallRecordOnEveryMachine, APathRecordedTwiceOrInAnotherCaseIsOneKey) {
    const std::string dir = InstallDir();
    // Written out rather than asked of the machine, because the shortcuts below get their folders
    // from ClassicShellFolders with this same Windows directory.
    const std::string programs = "C:\\WINDOWS\\Start Menu\\Programs\\Apps";
    UninstallRecord record(System());
    record.OpenRecord(dir, Title());
    record.RecordFile(dir + "\\lib\\data.dll");
    record.RecordFile(dir + "\\LIB\\DATA.DLL");
    record.RecordFile(dir + "\\lib\\data.dll");
    // Two shortcuts in one folder give the same folder key.
    record.RecordShortcut({ClassicShellFolders("C:\\WINDOWS"), "Apps", "One"});
    record.RecordShortcut({ClassicShellFolders("C:\\WINDOWS"), "Apps", "Two"});
    record.CloseRecord();

    // The first spelling stays: lib\data.dll is listed once, and LIB\DATA.DLL neither replaces it
    // nor adds a key.
    EXPECT_THAT(System().GetProfileKeys(RecordPath(dir), "UNINS"),
                ElementsAre(dir + "\\*.*", dir + "\\Setup\\*.*", dir + "\\lib\\data.dll", programs + "\\One.*",
                            programs + "\\Two.*"));
    EXPECT_THAT(System().GetProfileKeys(RecordPath(dir), "Folders"), ElementsAre(programs));
}

TEST_P(UninstallRecordOnEveryMachine, AnEarlierRecordLosesItsListsButKeepsOtherProgramKeys) {
    const std::string dir = InstallDir();
    // Puts a record of an older installation in place, with a key in Program and a section Options
    // that UninstallRecord does not write itself, to see what survives OpenRecord.
    Put(RecordName,
                "[Program]\r\nTitle=Sample 0.9\r\nLanguage=English\r\n"
                "[UNINS]\r\nC:\\Old\\old.exe=\r\n"
                "[Folders]\r\nC:\\Old\\Group=\r\n"
                "[Options]\r\nKeepSettings=1\r\n");
    UninstallRecord record(System());
    record.OpenRecord(dir, Title());
    record.RecordFile(dir + "\\new.exe");
    record.CloseRecord();

    const std::string file = RecordPath(dir);
    // The new title replaces the old value where it stood, so Title still comes before Language.
    EXPECT_THAT(System().GetProfileKeys(file, "Program"), ElementsAre("Title", "Language"));
    EXPECT_EQ(System().GetProfileString(file, "Program", "Title", ""), Title());
    EXPECT_EQ(System().GetProfileString(file, "Program", "Language", ""), "English");
    EXPECT_THAT(System().GetProfileKeys(file, "UNINS"),
                ElementsAre(dir + "\\*.*", dir + "\\Setup\\*.*", dir + "\\new.exe"));
    // No shortcut this time: no folder list at all.
    EXPECT_THAT(Get(RecordName), ::testing::Not(HasSubstr("[Folders]")));
    EXPECT_EQ(System().GetProfileString(file, "Options", "KeepSettings", ""), "1");
}

TEST_P(UninstallRecordOnEveryMachine, TheRegistryEntryStartsTheQuotedUninstallerWithTheTitle) {
    const std::string dir = InstallDir();
    const std::string title = Title();
    // The entry is written only when uninstaller.exe is a file in the directory, so it has to be
    // there before the call.
    Put("Program Files\\Sample\\uninstaller.exe", "MZ");
    const sys::LocalTime today = System().Now();
    UninstallRecord(System()).WriteUninstallEntry(dir, title, {1025, dir + "\\sample.exe"});

    const std::string key = "Software\\Microsoft\\Windows\\currentversion\\uninstall\\" + title;
    char date[40];
    // Year, month and day are padded with zeros and run together, so 7 February 2003 gives
    // 20030207.
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year, today.month, today.day);
    EXPECT_EQ(System().GetRegistryString(key, "DisplayName"), title);
    // Only the path is quoted, since it may contain spaces. The title follows bare after one
    // space.
    EXPECT_EQ(System().GetRegistryString(key, "UninstallString"), "\"" + dir + "\\uninstaller.exe\" " + title);
    EXPECT_EQ(System().GetRegistryString(key, "InstallLocation"), dir);
    EXPECT_EQ(System().GetRegistryString(key, "InstallDate"), std::string(date));
    EXPECT_EQ(System().GetRegistryDword(key, "NoModify"), 1u);
    EXPECT_EQ(System().GetRegistryDword(key, "NoRepair"), 1u);
    // 1025 bytes take two kilobytes.
    EXPECT_EQ(System().GetRegistryDword(key, "EstimatedSize"), 2u);
    EXPECT_EQ(System().GetRegistryString(key, "DisplayIcon"), dir + "\\sample.exe");
}

TEST_P(UninstallRecordOnEveryMachine, ReadsBackEveryKeyInOrderBeyondWhatAKeyListBufferHolds) {
    const std::string dir = InstallDir();
    // Leaves a finished record in the same directory. Opening it again must drop sample.exe,
    // sample.ini and the shortcut's keys, or they would turn up in the lists read back below.
    WriteWorkedExample(System(), dir, Title());
    UninstallRecord record(System());
    record.OpenRecord(dir, Title());
    // Starts with the two keys OpenRecord writes itself, so that the whole list can be compared
    // with what is read back, order included.
    std::vector<std::string> files = {dir + "\\*.*", dir + "\\Setup\\*.*"};
    // Some 20 KB of key names, more than one read of a section's keys gives.
    for (int i = 0; i < 300; ++i) {
        files.push_back(dir + "\\data\\file-with-a-long-name-" + std::to_string(i) + ".dat");
        record.RecordFile(files.back());
    }
    // Unlike a shortcut, a folder recorded by itself adds nothing to the file list, which the
    // comparison with files confirms.
    record.RecordFolder(dir + "\\Group");
    record.CloseRecord();

    const auto read = ReadUninstallRecord(System(), RecordPath(dir));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, Title());
    EXPECT_EQ(read->files, files);
    EXPECT_THAT(read->folders, ElementsAre(dir + "\\Group"));
    // A file that does not exist gives no record at all rather than one with empty lists.
    EXPECT_FALSE(ReadUninstallRecord(System(), dir + "\\missing.cfg"));
}

ZUV_ON_EVERY_MACHINE(UninstallRecordOnEveryMachine);

const std::string SampleDir = "C:\\Program Files\\Sample";
const std::string SampleKey = "Software\\Microsoft\\Windows\\currentversion\\uninstall\\Sample 1.0";

TEST(UninstallRecord, WithoutTheUninstallerNoRegistryEntryIsWritten) {
    sys::MemorySystem system;
    // No file is put into SampleDir here, so its directories are made by hand, the parent first.
    system.CreateDirectory("C:\\Program Files");
    system.CreateDirectory(SampleDir);
    WriteWorkedExample(system, SampleDir, "Sample 1.0");
    UninstallRecord(system).WriteUninstallEntry(SampleDir, "Sample 1.0", {});
    // A directory of that name is no uninstaller either.
    system.CreateDirectory(SampleDir + "\\uninstaller.exe");
    UninstallRecord(system).WriteUninstallEntry(SampleDir, "Sample 1.0", {});
    EXPECT_THAT(system.RegistryListing(), ::testing::IsEmpty());
}

TEST(UninstallRecord, ATitleWithBackslashesMakesDeeperKeysAndStandsAfterTheQuotedPath) {
    sys::MemorySystem system;
    system.PutFile(SampleDir + "\\uninstaller.exe", "MZ");
    // The date in the expected listing comes from this clock: 2003, 2, 7 becomes 20030207, and the
    // time of day plays no part.
    system.SetClock({2003, 2, 7, 23, 59, 0});
    UninstallRecord(system).WriteUninstallEntry(SampleDir, "Suite\\Tool 2", {});
    const std::string key = "Software\\Microsoft\\Windows\\currentversion\\uninstall\\Suite\\Tool 2";
    // ElementsAre allows no further values, so this also shows that DisplayIcon is left out when
    // no icon is given, while EstimatedSize is still written, as zero.
    EXPECT_THAT(system.RegistryListing(),
                ElementsAre(key + "\\DisplayName=Suite\\Tool 2", key + "\\EstimatedSize=dword:00000000",
                            key + "\\InstallDate=20030207",
                            key + "\\InstallLocation=" + SampleDir, key + "\\NoModify=dword:00000001",
                            key + "\\NoRepair=dword:00000001",
                            key + "\\UninstallString=\"" + SampleDir + "\\uninstaller.exe\" Suite\\Tool 2"));
}

TEST(UninstallRecord, ARegistryFailureNamesTheKeyAndLeavesTheRecordComplete) {
    sys::MemorySystem system;
    system.PutFile(SampleDir + "\\uninstaller.exe", "MZ");
    WriteWorkedExample(system, SampleDir, "Sample 1.0");
    // The fault is armed only after the record is written, so it strikes the registry entry and
    // not the worked example.
    system.FailNext(sys::Fault::RegistryWrite);
    try {
        UninstallRecord(system).WriteUninstallEntry(SampleDir, "Sample 1.0", {});
        // Without this line the test would pass if nothing were thrown, because the check of the
        // message stands in the handler.
        FAIL() << "no error";
    } catch (const ERegistryError& error) {
        EXPECT_THAT(error.Message(), HasSubstr("HKEY_LOCAL_MACHINE\\" + SampleKey));
    }
    // The record must still hold its complete text after the registry has failed.
    EXPECT_EQ(system.FileBytes(RecordPath(SampleDir)), WorkedExampleRecord(SampleDir, "C:\\WINDOWS", "Sample 1.0"));
}

TEST(UninstallRecord, AnEmptyTitleIsRefusedRatherThanWrittenOnTheListItself) {
    sys::MemorySystem system;
    // With the uninstaller in place, a missing file cannot be the reason why no entry is written.
    // An empty title would make the key path end at the uninstall list, which all programs share.
    system.PutFile(SampleDir + "\\uninstaller.exe", "MZ");
    EXPECT_THROW(UninstallRecord(system).WriteUninstallEntry(SampleDir, "", {}), ERegistryError);
    EXPECT_THAT(system.RegistryListing(), ::testing::IsEmpty());
}

TEST(UninstallRecord, AFailedRecordWriteNamesTheRecordFileAndKeepsWhatWasWritten) {
    sys::MemorySystem system;
    system.CreateDirectory("C:\\Program Files");
    system.CreateDirectory(SampleDir);
    UninstallRecord record(system);
    // Arms one failing write, runs the given call and returns the message of the error. If nothing
    // is thrown it returns a text without the record's path, so the HasSubstr checks below fail.
    const auto failureOf = [&](const auto& write) -> std::string {
        system.FailNext(sys::Fault::Write);
        try {
            write();
        } catch (const EProfileWriteError& error) {
            return error.Message();
        }
        return "no error";
    };
    const std::string file = RecordPath(SampleDir);
    EXPECT_THAT(failureOf([&] { record.OpenRecord(SampleDir, "Sample 1.0"); }), HasSubstr(file));
    // Opens the record again after the failed attempt. The fault was used up by then, so this call
    // goes through.
    record.OpenRecord(SampleDir, "Sample 1.0");
    record.RecordFile(SampleDir + "\\one.exe");
    EXPECT_THAT(failureOf([&] { record.RecordFile(SampleDir + "\\two.exe"); }), HasSubstr(file));
    EXPECT_THAT(failureOf([&] { record.RecordFolder("C:\\WINDOWS\\Start Menu\\Programs\\Apps"); }),
                HasSubstr(file));
    // CloseRecord has not been called, so each successful call must already show in the profile.
    // Here one.exe is listed and two.exe is not.
    EXPECT_THAT(system.GetProfileKeys(file, "UNINS"),
                ElementsAre(SampleDir + "\\*.*", SampleDir + "\\Setup\\*.*", SampleDir + "\\one.exe"));
    EXPECT_THAT(system.GetProfileKeys(file, "Folders"), ::testing::IsEmpty());
    // A failed change is taken back: the next one does not bring it along.
    record.RecordFile(SampleDir + "\\three.exe");
    // The new key follows one.exe directly: two.exe has not come back with the later write.
    EXPECT_THAT(system.GetProfileKeys(file, "UNINS"), ElementsAre(SampleDir + "\\*.*", SampleDir + "\\Setup\\*.*",
                                                                  SampleDir + "\\one.exe", SampleDir + "\\three.exe"));
}

}  // namespace
}  // namespace zuv::wizard

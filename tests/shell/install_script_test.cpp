// The installation script reader on every backend with profiles: every key
// with its type and default, the list sections, the overwrite flags by
// position.
#include "shell/install_script.h"

#include <gtest/gtest.h>

#include "support/machine_fixture.h"

namespace zuv::shell {
namespace {

// googletest builds a new fixture for each test, so state and look start fresh every time, but
// they carry over between two reads inside one test.
class InstallScriptTest : public test::Conformance {
protected:
    // ReadInstallScript is given no path: state.SourceDir tells it where the script lies. The
    // directory carries its trailing backslash.
    void SetUp() override {
        test::Conformance::SetUp();
        state.SourceDir = Machine().Scratch() + "\\";
    }

    // Replaces the script and reads it into the same state and look, so a second call in a test
    // also shows what a repeated read does to earlier results.
    void Read(const std::string& script) {
        Put("install.cfg", script);
        ReadInstallScript(Sys(), state, look);
    }

    SetupState state;
    ScriptLook look;
};

// No install.cfg is written here, and that is not an error. The stale values planted first show
// that a read resets the state: the list is emptied, not added to, and the folder name goes back
// to its default.
TEST_P(InstallScriptTest, AMissingScriptGivesEveryDefaultAndEmptyLists) {
    state.FileEntries = {"stale~<INSTALLDIR>~"};
    state.FolderName = "stale";
    ReadInstallScript(Sys(), state, look);
    EXPECT_EQ(state.InstallDisks, 0);
    EXPECT_EQ(state.InstallDirName, "");
    EXPECT_EQ(state.IniFileName, "");
    EXPECT_EQ(state.LaunchProgram, "");
    EXPECT_EQ(state.FolderName, "Accessories");
    EXPECT_FALSE(state.AddToProgramFiles);
    EXPECT_TRUE(state.ShowWarningScreen);
    EXPECT_TRUE(state.ShowReboot);
    EXPECT_FALSE(state.WorkStationPrompt);
    EXPECT_EQ(state.BitmapFile, "");
    EXPECT_FALSE(state.AlignCenter);
    EXPECT_TRUE(state.AlignLeft);
    EXPECT_FALSE(state.AlignRight);
    EXPECT_EQ(state.ProductTitle, "ZUV - Ostravel 32Bit");
    EXPECT_TRUE(state.FileEntries.empty());
    EXPECT_TRUE(state.DirectoryEntries.empty());

    // A newly made ScriptLook holds the built-in look; a missing Header2 key has to leave that
    // text in place.
    const ScriptLook designed;
    // 16711680 is $FF0000, and the shadow colour 16777215 below is $FFFFFF.
    EXPECT_EQ(look.FromColor, 16711680);
    EXPECT_EQ(look.ToColor, 0);
    EXPECT_EQ(look.Setup_Header.text, "ZUV - Ostravel 32Bit");
    EXPECT_EQ(look.Setup_Header.fontName, "Impact");
    EXPECT_EQ(look.Setup_Header.fontSize, 26);
    EXPECT_EQ(look.Setup_Header.shadowColor, 16777215);
    EXPECT_EQ(look.Setup_Header2.text, designed.Setup_Header2.text);
    EXPECT_EQ(look.Setup_Header2.fontName, "Times New Roman");
    EXPECT_EQ(look.Setup_Header2.fontSize, 10);
}

// Wherever the test above shows a fixed default, this script gives a different value, so a key
// that is not read cannot pass by luck.
TEST_P(InstallScriptTest, ReadsEverySingleValueOfTheMainSection) {
    Read("[Setup - Main]\r\n"
         "Install Disks=3\r\n"
         "Install Dir=Sample\r\n"
         "INI File=sample.ini\r\n"
         "Launch=<INSTALLDIR>run.exe\r\n"
         "Folder=Sample Apps\r\n"
         "Add to Program Files=1\r\n"
         "Show Warning Screen=0\r\n"
         "Show Re-Boot=0\r\n"
         "Work Station Prompt=1\r\n"
         "Bitmap File=logo.gif\r\n"
         "Align Center=1\r\n"
         "Align Left=0\r\n"
         "Align Right=1\r\n"
         "Dither From=$00FF00\r\n"
         "Dither To=0x80\r\n"
         "Header=Sample 1.0\r\n"
         "Header Font Name=Arial\r\n"
         "Header Font Size=30\r\n"
         "Header Font Color=$FF\r\n"
         "Header Font Shadow=0\r\n"
         "Header2=By Someone\r\n"
         "Header2 Font Name=Courier New\r\n"
         "Header2 Font Size=12\r\n"
         "Header2 Font Color=0xFF\r\n"
         "Header2 Font Shadow=$80000005\r\n");
    EXPECT_EQ(state.InstallDisks, 3);
    EXPECT_EQ(state.InstallDirName, "Sample");
    EXPECT_EQ(state.IniFileName, "sample.ini");
    EXPECT_EQ(state.LaunchProgram, "<INSTALLDIR>run.exe");
    EXPECT_EQ(state.FolderName, "Sample Apps");
    EXPECT_TRUE(state.AddToProgramFiles);
    EXPECT_FALSE(state.ShowWarningScreen);
    EXPECT_FALSE(state.ShowReboot);
    EXPECT_TRUE(state.WorkStationPrompt);
    EXPECT_EQ(state.BitmapFile, "logo.gif");
    EXPECT_TRUE(state.AlignCenter);
    EXPECT_FALSE(state.AlignLeft);
    EXPECT_TRUE(state.AlignRight);
    EXPECT_EQ(look.FromColor, 0x00FF00);
    EXPECT_EQ(look.ToColor, 0x80);
    // The one key Header feeds two places, the product title and the text of the first header
    // line.
    EXPECT_EQ(state.ProductTitle, "Sample 1.0");
    EXPECT_EQ(look.Setup_Header.text, "Sample 1.0");
    EXPECT_EQ(look.Setup_Header.fontName, "Arial");
    EXPECT_EQ(look.Setup_Header.fontSize, 30);
    EXPECT_EQ(look.Setup_Header.fontColor, 255);
    EXPECT_EQ(look.Setup_Header.shadowColor, 0);
    EXPECT_EQ(look.Setup_Header2.text, "By Someone");
    EXPECT_EQ(look.Setup_Header2.fontName, "Courier New");
    EXPECT_EQ(look.Setup_Header2.fontSize, 12);
    EXPECT_EQ(look.Setup_Header2.fontColor, 255);
    // With the top bit set the colour does not fit a positive 32-bit integer; it is kept as a bit
    // pattern and comes out as -2147483643.
    EXPECT_EQ(look.Setup_Header2.shadowColor, static_cast<std::int32_t>(0x80000005u));
}

TEST_P(InstallScriptTest, MalformedNumbersAndEmptyValuesKeepTheirDefaults) {
    // The font colour has no fixed default: what look holds before the read is the fallback, so
    // this value must survive the malformed "red".
    look.Setup_Header.fontColor = 0x123456;
    // The section and the first key are written in lower case and are still found.
    Read("[setup - main]\r\n"
         "folder=\r\n"
         "Align Right=1\r\n"
         "Show Re-Boot=Yes\r\n"
         "Install Disks=two\r\n"
         "Header Font Color=red\r\n"
         "Header Font Size=\r\n"
         "Header=\r\n");
    // An empty text value is taken as it is, so the folder is "" and not "Accessories". An empty
    // number, such as the font size below, does give way to its default.
    EXPECT_EQ(state.FolderName, "");
    // The alignment flags are independent: setting Align Right does not clear Align Left, which
    // keeps its default of true.
    EXPECT_TRUE(state.AlignLeft);
    EXPECT_TRUE(state.AlignRight);
    // "Yes" is no number, so this is true because the default is, not because the word was
    // understood.
    EXPECT_TRUE(state.ShowReboot);
    EXPECT_EQ(state.InstallDisks, 0);
    EXPECT_EQ(look.Setup_Header.fontColor, 0x123456);
    EXPECT_EQ(look.Setup_Header.fontSize, 26);
    // Present but empty text is empty text.
    EXPECT_EQ(state.ProductTitle, "");
}

// The N in "File #N" is the place of an entry in [Files], counted from 0. The keys C, A, B and Z
// are out of alphabetical order to show that neither their names nor their sorting matters.
TEST_P(InstallScriptTest, FillsTheListsInFileOrderWithOverwriteFlagsByPosition) {
    Read("[Directories]\r\n"
         "D1=<INSTALLDIR>~\r\n"
         "D2=<sub1>~Data\r\n"
         "[Files]\r\n"
         "C=one.exe~<INSTALLDIR>\r\n"
         "A=two.dll~<sub1>\r\n"
         "B=three.txt~<INSTALLDIR>\r\n"
         "Z=\r\n"
         "[Files - OverWrite]\r\n"
         "File #0=0\r\n"
         "File #1=1\r\n"
         "File #2=abc\r\n"
         "File #3=$1\r\n"
         "[Desktop]\r\n"
         "S=Sample~<INSTALLDIR>run.exe~X~~<INSTALLDIR>run.ico~Sample Apps\r\n"
         "[INI - Setup]\r\n"
         "I=Paths~Home~<INSTALLDIR>data\r\n"
         "[WorkStation]\r\n"
         "W1=one.exe~<INSTALLDIR>\r\n"
         "W2=two.dll~<sub1>~X\r\n"
         "W3=one.exe~<INSTALLDIR>\r\n");
    EXPECT_EQ(state.DirectoryEntries, (std::vector<std::string>{"<INSTALLDIR>~", "<sub1>~Data"}));
    // Each entry is the value, a "~", and an X if its flag is set. File #1=1 marks two.dll; "abc"
    // is no number and leaves three.txt unmarked. The empty Z still takes place 3, and with $1 as
    // its flag it becomes "~X".
    EXPECT_EQ(state.FileEntries, (std::vector<std::string>{"one.exe~<INSTALLDIR>~", "two.dll~<sub1>~X",
                                                           "three.txt~<INSTALLDIR>~", "~X"}));
    // The reader does not split an entry into fields; the whole line is stored with its
    // separators, the empty field included.
    EXPECT_EQ(state.ShortcutEntries,
              std::vector<std::string>{"Sample~<INSTALLDIR>run.exe~X~~<INSTALLDIR>run.ico~Sample Apps"});
    EXPECT_EQ(state.IniEntries, std::vector<std::string>{"Paths~Home~<INSTALLDIR>data"});
    // Work-station entries are kept as written, duplicates included.
    EXPECT_EQ(state.WorkstationFileEntries,
              (std::vector<std::string>{"one.exe~<INSTALLDIR>", "two.dll~<sub1>~X", "one.exe~<INSTALLDIR>"}));
}

TEST_P(InstallScriptTest, CutsLongValuesAndLosesTheKeysBeyondTheListBuffer) {
    std::string script = "[Setup - Main]\r\nInstall Dir=" + std::string(1500, 'd') + "\r\n[Directories]\r\n";
    // 800 keys of 11 characters: 682 fit the 8192-byte list whole; the 683rd
    // comes through cut, names no key and so reads as an empty entry.
    for (int i = 0; i < 800; ++i) {
        char key[16];
        // The fixed width of %07d makes each key 11 characters, 12 with its ending NUL. 682 keys
        // take 8184 bytes, and the 8 that remain cannot hold another.
        std::snprintf(key, sizeof key, "Dir_%07d", i);
        script += std::string(key) + "=<SUB" + std::to_string(i) + ">~p\r\n";
    }
    Read(script);
    // A value is cut to 1023 characters, which with the ending NUL makes 1024 bytes.
    EXPECT_EQ(state.InstallDirName, std::string(1023, 'd'));
    ASSERT_EQ(state.DirectoryEntries.size(), 683u);
    // Index 681 is the 682nd key, the last one that fits whole.
    EXPECT_EQ(state.DirectoryEntries[681], "<SUB681>~p");
    EXPECT_EQ(state.DirectoryEntries[682], "");
}

// Only the flags the key list names are read: a key in another letter case
// still counts, and a list cut short by its buffer hides no flag.
TEST_P(InstallScriptTest, ReadsOverwriteFlagsInAnyCaseAndBeyondAFullKeyList) {
    Read("[Files]\r\n1=a~<INSTALLDIR>\r\n2=b~<INSTALLDIR>\r\n3=c~<INSTALLDIR>\r\n"
         "[Files - OverWrite]\r\nfile #1=1\r\n");
    // "file #1" marks the second entry. The first and third have no flag key at all and stay
    // unmarked.
    EXPECT_EQ(state.FileEntries,
              (std::vector<std::string>{"a~<INSTALLDIR>~", "b~<INSTALLDIR>~X", "c~<INSTALLDIR>~"}));

    std::string script = "[Files]\r\n1=a~<INSTALLDIR>\r\n2=b~<INSTALLDIR>\r\n3=c~<INSTALLDIR>\r\n"
                         "[Files - OverWrite]\r\n";
    // 800 keys of 12 bytes, NUL included, come to 9600 bytes and overflow the 8192-byte key list.
    for (int i = 0; i < 800; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "Pad_%07d", i);
        script += std::string(key) + "=0\r\n";
    }
    // Written last, File #2 falls outside the cut list. It must be read all the same, or the third
    // file would silently lose its overwrite mark.
    Read(script + "File #2=1\r\n");
    // Three entries, not six, and b has lost the mark the first script gave it: the second read
    // started from empty lists.
    EXPECT_EQ(state.FileEntries,
              (std::vector<std::string>{"a~<INSTALLDIR>~", "b~<INSTALLDIR>~", "c~<INSTALLDIR>~X"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, InstallScriptTest, ::testing::ValuesIn(test::FileMachines()), test::NameOfMachine());

}  // namespace
}  // namespace zuv::shell

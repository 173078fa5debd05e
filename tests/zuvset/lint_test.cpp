// zuvset lint's rules on small scripts read by the setup program's own
// reader over the memory machine: each case is a script built from a clean
// base with some sections replaced, and the exact findings it gives.
#include "lint/lint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sys/memory/memory_system.h"

namespace zuv::lint {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Section = std::pair<std::string, std::vector<std::string>>;

// The smallest script that installs cleanly.
const std::vector<Section> BaseScript = {
    {"Setup - Main", {"Install Dir=Sample"}},
    {"Directories", {"Dir1=<INSTALLDIR>~"}},
    {"Files", {"F1=uninstaller.exe~<INSTALLDIR>"}},
};

// The base with the given sections replaced (or added), in CRLF lines.
std::string ScriptText(const std::vector<Section>& changes) {
    // A copy, because every case builds its script from the same base.
    std::vector<Section> sections = BaseScript;
    for (const auto& change : changes) {
        // The section name has to match exactly, letter case included; a name spelt differently
        // would be added as a further section.
        const auto it = std::find_if(sections.begin(), sections.end(),
                                     [&](const Section& s) { return s.first == change.first; });
        if (it != sections.end()) {
            // The lines are replaced as a whole, not merged. A case that changes "Setup - Main"
            // therefore loses the base's "Install Dir" unless it gives it again.
            it->second = change.second;
        } else {
            sections.push_back(change);
        }
    }
    std::string text;
    for (const auto& [name, lines] : sections) {
        text += "[" + name + "]\r\n";
        for (const auto& line : lines) text += line + "\r\n";
    }
    return text;
}

constexpr const char* ScriptPath = "C:\\product\\install.cfg";

// The text goes through the reader as a file, so its limits on value length and key lists, and its
// handling of repeated keys, apply to the test scripts too.
ScriptView Read(sys::MemorySystem& system, const std::string& text) {
    system.PutFile(ScriptPath, text);
    return ReadScript(system, ScriptPath);
}

// Turns findings into their printed lines in the order they were given, so a test checks severity,
// place, wording and order at once.
std::vector<std::string> Lines(const Findings& findings) {
    std::vector<std::string> lines;
    for (const auto& finding : findings) lines.push_back(FindingLine(finding));
    return lines;
}

// Each call has a memory machine of its own, so no script or file of one case can reach the next.
std::vector<std::string> ScriptFindings(const std::vector<Section>& changes) {
    sys::MemorySystem system;
    return Lines(LintScript(Read(system, ScriptText(changes))));
}

struct Case {
    std::string what;
    // Sections not named here come from the base script, which gives no findings itself; whatever
    // is found is due to these changes.
    std::vector<Section> changes;
    // The whole list in order; an empty one means that the script must give no finding.
    std::vector<std::string> findings;
};

void RunCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The match is exact in count and order, so an unexpected additional finding fails the
        // case just as an absent one does.
        EXPECT_THAT(ScriptFindings(c.changes), ElementsAreArray(c.findings));
    }
}

// Guards against false alarms by using the less usual but valid forms: a tag in small letters,
// numbers written with "$" or "0x", a two-part tag on a known base, and a quoted value. The four
// Files entries have positions 0 to 3, so "File #2" and "file #3" both name an existing entry,
// whatever their letter case.
TEST(Lint, AScriptThatUsesEveryKindOfEntryWellHasNoFindings) {
    EXPECT_THAT(ScriptFindings({
                    {"Setup - Main",
                     {"Install Dir=Sample", "Add to Program Files=1", "Launch=<INSTALLDIR>sample.exe",
                      "INI File=sample.ini", "Bitmap File=logo.bmp", "Dither From=$FF0000", "Header Font Color=0xFF",
                      "Header=\"Sample 1.0\""}},
                    {"Directories", {"Dir1=<SUB>~data", "Dir2=<INSTALLDIR>~", "Dir3=<SUB><WINDOWS>~fonts"}},
                    {"Files",
                     {"F1=bin\\sample.exe~<INSTALLDIR>", "F2=uninstaller.exe~<installdir>", "F3=data.dat~<SUB>",
                      "F4=sample.fon~<SUB><WINDOWS>"}},
                    {"Files - OverWrite", {"File #2=1", "file #3=0"}},
                    {"Desktop", {"S1=Sample~<INSTALLDIR>sample.exe~X~~<INSTALLDIR>sample.ico~Sample"}},
                    {"INI - Setup", {"I1=Paths~Data~<SUB>"}},
                    {"WorkStation", {"W1=uninstaller.exe~<INSTALLDIR>", "W2=sample.exe~<INSTALLDIR>~X"}},
                }),
                IsEmpty());
}

// Tags are compared without regard to letter case. A repeated tag is an error if its entries lead
// to different directories, because files and shortcuts then part ways, and a warning if they lead
// to the same one, where work is only done twice. An unknown base in a two-part tag is an error
// for a relative path such as "scratch", but a warning for a full one such as "D:\Data".
TEST(Lint, DirectoryEntries) {
    // The first case gives two findings from one cause: uninstaller.exe is tagged <ALT>, so
    // without an <INSTALLDIR> entry it cannot go into the installation directory either.
    RunCases({
        {"no <INSTALLDIR> entry",
         {{"Directories", {"Dir1=<ALT>~Apps"}}, {"Files", {"F1=uninstaller.exe~<ALT>"}}},
         {"error: [Directories]: no entry is tagged <INSTALLDIR>: the installation has no directory for "
          "install.exe, install.cfg and the uninstall record",
          "warning: [Files]: no entry installs uninstaller.exe into the installation directory: no entry in "
          "Add/Remove Programs is written"}},
        {"a tag twice, for two directories",
         {{"Directories", {"Dir1=<INSTALLDIR>~", "Dir2=<SUB>~a", "Dir3=<SUB>~b"}}},
         {"error: [Directories] Dir3=<SUB>~b: the tag <SUB> is that of Dir2 too: files tagged <SUB> are installed "
          "into C:\\Sample\\a only (their work copy is gone after the first copy), while shortcuts and INI values "
          "tagged <SUB> end up pointing into C:\\Sample\\b"}},
        {"a tag twice, in any letter case, for one directory",
         {{"Directories", {"Dir1=<INSTALLDIR>~", "Dir2=<WINDOWS>~", "Dir3=<windows>~"}}},
         {"warning: [Directories] Dir3=<windows>~: the tag <WINDOWS> is that of Dir2 too: every file, shortcut and "
          "INI value tagged <WINDOWS> is handled twice, once for each entry"}},
        {"two-part tags without a known base",
         {{"Directories", {"Dir1=<INSTALLDIR>~", "Dir2=<SUB><TEMP>~scratch", "Dir3=<SUB><DATA>~D:\\Data"}}},
         {"error: [Directories] Dir2=<SUB><TEMP>~scratch: the two-part tag <SUB><TEMP> names no base the setup "
          "program knows (<WINDOWS>, <PROGRAMFILES>, <WINDOWS_SYSTEM>, <INSTALLDIR>): the directory is the path as "
          "written, scratch, relative to whatever directory the setup program runs in",
          "warning: [Directories] Dir3=<SUB><DATA>~D:\\Data: the two-part tag <SUB><DATA> names no base the setup "
          "program knows (<WINDOWS>, <PROGRAMFILES>, <WINDOWS_SYSTEM>, <INSTALLDIR>): the directory is the path as "
          "written, D:\\Data"}},
    });
}

// The destination is the system drive or Program Files followed by "Install Dir", and it is judged
// by the directory it really means. Letter case and a closing backslash do not matter, and ".." is
// followed: "C:\Program Files\..\Windows\System" counts as the system directory. The finding still
// shows the path as offered.
TEST(Lint, DestinationsThatWindowsOwns) {
    // Shared by the four cases whose destination is an existing system directory. The last case
    // does not carry it, since its path is not valid and nothing could be installed there.
    const std::string owned =
        ": install.exe, install.cfg and uninstall.cfg go there, and the uninstall record lists every file in it "
        "for removal";
    RunCases({
        {"no Install Dir: the drive's root",
         {{"Setup - Main", {"Header=x"}}},
         {"error: [Setup - Main] Install Dir: the destination offered is C:\\, the root of the system drive" + owned}},
        {"the Windows directory",
         {{"Setup - Main", {"Install Dir=windows\\"}}},
         {"error: [Setup - Main] Install Dir=windows\\: the destination offered is C:\\windows\\, the Windows "
          "directory" + owned}},
        {"climbing out of Program Files into the system directory",
         {{"Setup - Main", {"Install Dir=..\\Windows\\System", "Add to Program Files=1"}}},
         {"error: [Setup - Main] Install Dir=..\\Windows\\System: the destination offered is C:\\Program "
          "Files\\..\\Windows\\System, the Windows system directory" + owned}},
        {"Program Files itself",
         {{"Setup - Main", {"Install Dir=", "Add to Program Files=1"}}},
         {"error: [Setup - Main] Install Dir: the destination offered is C:\\Program Files\\, the Program Files "
          "directory itself" + owned}},
        {"a drive in Install Dir",
         {{"Setup - Main", {"Install Dir=D:\\Apps"}}},
         {"error: [Setup - Main] Install Dir=D:\\Apps: the destination offered is C:\\D:\\Apps, no valid path: the "
          "value is a name below the system drive, so it holds no drive"}},
    });
}

// What an unknown tag costs depends on who uses it: a file is not installed, a shortcut not made,
// an INI value not written, and a program launched as written. A target without any tag is an
// error for a shortcut but fine for the launch program, as "notepad.exe" shows. Directory tags
// match in any letter case, so the value tagged <installdir> gives no finding.
TEST(Lint, EntriesWhoseTagNamesNoDirectory) {
    // The tag inside the launch path shows the cut by length: <INSTALLDIR> has 12 characters, so
    // the first 12 of "bin\<INSTALLDIR>run.exe" go, that is "bin\<INSTALL". What is left,
    // "DIR>run.exe", is put after "C:\Sample\".
    RunCases({
        {"files",
         {{"Files", {"F1=uninstaller.exe~<INSTALLDIR>", "F2=lib\\a.dll~<SYS>", "F3=b.txt"}}},
         {"error: [Files] F2=lib\\a.dll~<SYS>: the tag <SYS> names no directory entry: a.dll is not installed",
          "error: [Files] F3=b.txt: the entry holds no \"~\" and so no tag: b.txt is not installed"}},
        {"shortcuts, INI values and the launch program",
         {{"Setup - Main", {"Install Dir=Sample", "Launch=<BIN>app.exe", "INI File=app.ini"}},
          {"Desktop", {"S1=App~<BIN>app.exe~X~X~<BIN>app.ico~Apps", "S2=Tool~tool.exe~~~~Apps"}},
          {"INI - Setup", {"I1=Paths~Bin~<BIN>", "I2=Paths~Home~<installdir>"}}},
         {"error: [Desktop] S1=App~<BIN>app.exe~X~X~<BIN>app.ico~Apps: the target's tag <BIN> names no directory "
          "entry (such a tag ends at its first \">\", so it is never a two-part tag): no shortcut is made",
          "error: [Desktop] S2=Tool~tool.exe~~~~Apps: the target holds no tag: no shortcut is made",
          "error: [INI - Setup] I1=Paths~Bin~<BIN>: the value's tag <BIN> names no directory entry (such a tag ends "
          "at its first \">\", so it is never a two-part tag): it is not written",
          "error: [Setup - Main] Launch=<BIN>app.exe: its tag <BIN> names no directory entry: the program is "
          "launched as written, which fails"}},
        {"a two-part tag in a shortcut's target",
         {{"Directories", {"Dir1=<INSTALLDIR>~", "Dir2=<SUB><WINDOWS>~fonts"}},
          {"Desktop", {"S1=Fonts~<SUB><WINDOWS>view.exe~~~~Fonts"}}},
         {"error: [Desktop] S1=Fonts~<SUB><WINDOWS>view.exe~~~~Fonts: the target's tag <SUB> names no directory "
          "entry (such a tag ends at its first \">\", so it is never a two-part tag): no shortcut is made"}},
        {"the launch program's tag inside its path",
         {{"Setup - Main", {"Install Dir=Sample", "Launch=bin\\<INSTALLDIR>run.exe"}}},
         {"error: [Setup - Main] Launch=bin\\<INSTALLDIR>run.exe: the tag <INSTALLDIR> stands inside the program's "
          "path, not at its front: as many characters as the tag is long are cut from the front, and "
          "\"C:\\Sample\\DIR>run.exe\" is launched"}},
        {"a launch program without a tag is launched as it is",
         {{"Setup - Main", {"Install Dir=Sample", "Launch=notepad.exe"}}},
         {}},
    });
}

// These slips change what is installed or asked without stopping the installation, so all of them
// are warnings. A mark must be exactly "X": a small letter, a trailing space or a word turns it
// off. For Files entries the question before overwriting is read from "Files - OverWrite" by
// position, never from the entry itself.
TEST(Lint, MarksFieldsAndOverwriteFlags) {
    // The shortcut with three fields gets no warning about its Start menu mark, because the fields
    // not given repeat the last one, "X". With two Files entries the valid flags are "File #0" and
    // "File #1", so "File #2" is past the end, and "File #01" is never looked up because the
    // position is written without leading zeros.
    RunCases({
        {"marks that are not exactly X",
         {{"Desktop", {"S1=App~<INSTALLDIR>app.exe~x~X ~<INSTALLDIR>app.ico~Apps"}},
          {"WorkStation", {"W1=uninstaller.exe~<INSTALLDIR>", "W2=a.exe~<INSTALLDIR>~yes"}}},
         {"warning: [Desktop] S1=App~<INSTALLDIR>app.exe~x~X ~<INSTALLDIR>app.ico~Apps: the desktop mark \"x\" is "
          "not \"X\": no desktop shortcut is offered",
          "warning: [Desktop] S1=App~<INSTALLDIR>app.exe~x~X ~<INSTALLDIR>app.ico~Apps: the Start menu mark \"X \" "
          "is not \"X\": no Start menu shortcut is offered",
          "warning: [WorkStation] W2=a.exe~<INSTALLDIR>~yes: the mark \"yes\" is not \"X\": the file replaces an "
          "existing one without asking"}},
        {"a mark written into a Files entry",
         {{"Files", {"F1=uninstaller.exe~<INSTALLDIR>~X"}}},
         {"warning: [Files] F1=uninstaller.exe~<INSTALLDIR>~X: a third field written in the entry is not read as a "
          "mark: whether to ask before overwriting comes from \"File #0\" in [Files - OverWrite]"}},
        {"shortcuts short of fields, and an icon with a tag of its own",
         {{"Directories", {"Dir1=<INSTALLDIR>~", "Dir2=<WINDOWS>~"}},
          {"Desktop", {"S1=App~<INSTALLDIR>app.exe~X", "S2=App~<INSTALLDIR>app.exe~X~X~<WINDOWS>app.ico~Apps"}}},
         {"warning: [Desktop] S1=App~<INSTALLDIR>app.exe~X: the entry holds 3 of the 6 fields "
          "(name~target~desktop~start menu~icon~folder): the missing ones repeat the last one given",
          "warning: [Desktop] S2=App~<INSTALLDIR>app.exe~X~X~<WINDOWS>app.ico~Apps: the icon's own tag <WINDOWS> "
          "is not looked at: the icon is taken from C:\\Sample\\app.ico, the directory of the target's tag"}},
        {"overwrite flags no entry reads",
         {{"Files", {"F1=uninstaller.exe~<INSTALLDIR>", "F2=a.exe~<INSTALLDIR>"}},
          {"Files - OverWrite", {"File #0=Yes", "File #01=1", "File #2=1", "Overwrite=1"}}},
         {"warning: [Files - OverWrite] File #0=Yes: \"Yes\" is not an integer: taken as off, so the file replaces "
          "an existing one without asking",
          "warning: [Files - OverWrite] File #01=1: never read: the flag of the entry at position n of [Files] "
          "(from 0) is read from \"File #n\", without leading zeros",
          "warning: [Files - OverWrite] File #2=1: past the end of [Files], which holds 2 entries: no file is asked "
          "about",
          "warning: [Files - OverWrite] Overwrite=1: never read: the flag of the entry at position n of [Files] "
          "(from 0) is read from \"File #n\", without leading zeros"}},
    });
}

// A number has to be one as a whole: "12pt" and a bare "0x" are refused like "True", and the key
// falls back to its default. An unknown key is reported as ignored, without a look at its value.
TEST(Lint, SingleValues) {
    // The severity follows the damage: an INI file of Windows is an error because uninstalling
    // would delete it, while one given with a path is a warning because it merely stays behind.
    // INI entries with no file named are an error, since none of them can be written.
    RunCases({
        {"flags and numbers that are words, and a key the program does not read",
         {{"Setup - Main",
           {"Install Dir=Sample", "Show Re-Boot=True", "Header Font Size=12pt", "Align Left=0x", "Instal Disks=2"}}},
         {"warning: [Setup - Main] Show Re-Boot=True: \"True\" is not an integer: the setup program takes the key's "
          "default, as if it were absent",
          "warning: [Setup - Main] Header Font Size=12pt: \"12pt\" is not an integer: the setup program takes the "
          "key's default, as if it were absent",
          "warning: [Setup - Main] Align Left=0x: \"0x\" is not an integer: the setup program takes the key's "
          "default, as if it were absent",
          "warning: [Setup - Main] Instal Disks=2: not a key the setup program reads: it is ignored"}},
        {"an INI file of Windows",
         {{"Setup - Main", {"Install Dir=Sample", "INI File=WIN.INI"}}},
         {"error: [Setup - Main] INI File=WIN.INI: a configuration file of Windows itself: the uninstall record lists "
          "C:\\WINDOWS\\WIN.INI for removal, so uninstalling deletes it"}},
        {"an INI file with a path",
         {{"Setup - Main", {"Install Dir=Sample", "INI File=C:\\Sample\\sample.ini"}}},
         {"warning: [Setup - Main] INI File=C:\\Sample\\sample.ini: a path: the entries go to that file, but the "
          "uninstall record names the Windows directory followed by \"\\C:\\Sample\\sample.ini\", so the file stays "
          "behind at uninstall"}},
        {"INI entries without an INI file",
         {{"INI - Setup", {"I1=Paths~Home~<INSTALLDIR>"}}},
         {"error: [INI - Setup]: no \"INI File\" is named in [Setup - Main]: the entries have no file to go to"}},
        {"a picture named with a directory",
         {{"Setup - Main", {"Install Dir=Sample", "Bitmap File=art\\logo.gif"}}},
         {"warning: [Setup - Main] Bitmap File=art\\logo.gif: a path: every member is expanded by its bare name into "
          "the work directory, where this name is never found, so no picture is shown"}},
    });
}

// Losses that happen while reading, before any rule sees an entry. The same loss may differ in
// severity by key: a header cut short is a warning, a folder name or Files entry cut short an
// error.
TEST(Lint, WhatTheReadingCutsOrDrops) {
    // With "~<INSTALLDIR>" behind it, the Files value is 1113 characters long, and the 1023 that
    // are read end inside the run of "p". Findings quote a long value by its first 57 characters
    // and three dots.
    const std::string longPath(1100, 'p');
    std::vector<std::string> manyDirectories = {"Dir=<INSTALLDIR>~"};
    // 91 or 92 bytes each in the list, after the 4 of "Dir": the one of index 89 no longer fits whole.
    for (int i = 0; i < 100; ++i) {
        // Every entry has a tag of its own, so that no finding about repeated tags joins the one
        // about the list. The sum is 4 bytes for "Dir", 10 names of 91 and 79 of 92, which makes
        // 8182 up to index 88; index 89 would bring it to 8274, over 8192. "Dir" and the indexes 0
        // to 88 are the 90 names seen whole.
        manyDirectories.push_back("Directory" + std::string(80, 'x') + std::to_string(i) + "=<ALT" +
                                  std::to_string(i) + ">~x");
    }
    // A repeated key is found in any letter case. In "Setup - Main" the second value is just never
    // read, a warning; in "Files" both listed keys read the first value, so uninstaller.exe is
    // handled twice and a.exe is lost, an error.
    RunCases({
        {"values longer than 1023 characters",
         {{"Setup - Main", {"Install Dir=Sample", "Header=" + longPath, "Folder=" + longPath}},
          {"Files", {"F1=uninstaller.exe~<INSTALLDIR>", "F2=" + longPath + "~<INSTALLDIR>"}}},
         {"warning: [Setup - Main] Header=" + std::string(57, 'p') +
              "...: the value is 1100 characters long: only its first 1023 are read",
          "error: [Setup - Main] Folder=" + std::string(57, 'p') +
              "...: the value is 1100 characters long: only its first 1023 are read",
          "error: [Files] F2=" + std::string(57, 'p') +
              "...: the value is 1113 characters long: only its first 1023 are read",
          // Cut, the entry loses its tag.
          "error: [Files] F2=" + std::string(57, 'p') + "...: the entry holds no \"~\" and so no tag: " +
              std::string(1023, 'p') + " is not installed"}},
        {"keys past the 8192-byte list",
         {{"Directories", manyDirectories}},
         {"error: [Directories]: the section's 101 key names take more than 8192 bytes: the reader sees 90 whole, "
          "so the entries from key \"Directory" + std::string(80, 'x') + "89\" on are lost"}},
        {"a key written twice",
         {{"Setup - Main", {"Install Dir=Sample", "install dir=Other"}},
          {"Files", {"F1=uninstaller.exe~<INSTALLDIR>", "f1=a.exe~<INSTALLDIR>"}}},
         {"warning: [Setup - Main] install dir: the key is written twice: only the first value is read",
          "error: [Files] f1: the key is written twice: both entries read the value of the first, and the second "
          "entry's own value is lost"}},
    });
}

// A set's members, all listed unless said otherwise.
std::vector<SetMemberView> Members(std::initializer_list<SetMemberView> members) { return members; }

// Checks the script against the members only. LintScript is not run here, so faults within the
// script itself do not appear in these results.
std::vector<std::string> SetFindings(const std::vector<Section>& changes, const std::vector<SetMemberView>& members) {
    sys::MemorySystem system;
    return Lines(LintSet(Read(system, ScriptText(changes)), members));
}

// Members are matched by bare name in any letter case, because they are all expanded into one work
// directory: "docs\HELP.TXT" serves the entry "help.txt". For the same reason two members of one
// bare name collide, which is a warning if their bytes agree and an error if the later one
// replaces different content.
TEST(Lint, TheScriptAgainstItsSet) {
    // One script for every set, so the findings differ by the members alone. The entry F4 has a
    // tag that names no directory; it would not be installed in any case, so its absence from the
    // sets is not reported.
    const std::vector<Section> script = {
        {"Setup - Main", {"Install Dir=Sample", "Bitmap File=logo.gif"}},
        {"Files", {"F1=uninstaller.exe~<INSTALLDIR>", "F2=bin\\app.exe~<INSTALLDIR>", "F3=help.txt~<INSTALLDIR>",
                   "F4=gone.txt~<NOWHERE>"}},
        {"WorkStation", {"W1=uninstaller.exe~<INSTALLDIR>", "W2=net.cfg~<INSTALLDIR>"}},
    };
    struct SetCase {
        std::string what;
        // Each member gives its archive, its name, whether the archive's listing names it, and its
        // size and checksum. Archives count from 0 here but from 1 in the findings, so 1 is
        // printed as "archive 2".
        std::vector<SetMemberView> members;
        std::vector<std::string> findings;
    };
    // A member that is present but not listed counts as never expanded, so help.txt is reported
    // although the set holds it. In the last set the two app.exe members differ in just one of
    // their numbers, 9 against 8, which is enough to make them different files.
    const SetCase cases[] = {
        {"every file there, the picture early",
         Members({{0, "logo.gif", true, 10, 1}, {0, "uninstaller.exe", true, 5, 2}, {0, "docs\\HELP.TXT", true, 3, 3},
                  {1, "app.exe", true, 9, 4}, {1, "net.cfg", true, 2, 5}}),
         {}},
        {"files missing or never expanded, the picture last and twice",
         Members({{0, "uninstaller.exe", true, 5, 2}, {0, "help.txt", false, 3, 3}, {0, "logo.gif", true, 10, 1},
                  {1, "img\\logo.gif", true, 10, 1}}),
         {"error: [Files] F2=bin\\app.exe~<INSTALLDIR>: the set holds no member named app.exe: it is not installed",
          "error: [Files] F3=help.txt~<INSTALLDIR>: the set's member help.txt is not named by its archive's listing, "
          "so it is never expanded: help.txt is not installed",
          "error: [WorkStation] W2=net.cfg~<INSTALLDIR>: the set holds no member named net.cfg: it is not installed",
          "warning: [set] archive 2: img\\logo.gif: expanded under the same name as archive 1: logo.gif, with the "
          "same size and checksum: the work file is written twice",
          "warning: [Setup - Main] Bitmap File=logo.gif: the set's last member: the picture is looked for before "
          "each member is expanded, so it is never shown"}},
        {"members of one bare name with different bytes, no picture",
         Members({{0, "uninstaller.exe", true, 5, 2}, {0, "app.exe", true, 9, 4}, {0, "help.txt", true, 3, 3},
                  {0, "net.cfg", true, 2, 5}, {1, "old\\APP.EXE", true, 8, 4}}),
         {"error: [set] archive 2: old\\APP.EXE: expanded under the same name as archive 1: app.exe, which it "
          "replaces in the work directory: whatever installs APP.EXE installs this member",
          "warning: [Setup - Main] Bitmap File=logo.gif: the set expands no member of that name: no picture is "
          "shown"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THAT(SetFindings(script, c.members), ElementsAreArray(c.findings));
    }
}

// No file was put on this memory machine, so the path cannot be opened. The reader throws instead
// of returning an empty script, which would otherwise give findings about sections that were never
// read.
TEST(Lint, AScriptThatCannotBeReadIsAnError) {
    sys::MemorySystem system;
    EXPECT_THROW(ReadScript(system, "C:\\nowhere\\install.cfg"), ScriptReadError);
}

}  // namespace
}  // namespace zuv::lint

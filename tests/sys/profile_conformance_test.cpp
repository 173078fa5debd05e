// Private profiles: the reading rules (case, blanks, quotes, duplicates,
// buffer sizes) and the writing rules (in place, at the end of a section,
// new sections at the end, CRLF, erasing). Every case uses its own file
// name, since Windows may keep a profile it has read in a cache.
#include "support/machine_fixture.h"

namespace zuv::test {
namespace {

// Two sections here share one name apart from case, [Setup - Main] and [setup - main]. Lookups
// must stop at the first, so Late, which stands only in the second, is never found. The rest
// covers one reading rule per line: blanks around key and value, both kinds of quotes, a quote
// without its partner, an empty value, a line without an equals sign, a comment and a key given
// twice.
const char* const Sample =
    "[Setup - Main]\r\n"
    "Plain=value\r\n"
    "  Spaced   =   padded value   \r\n"
    "Quoted=\"  keep inner  \"\r\n"
    "Single='x'\r\n"
    "Unbalanced=\"abc\r\n"
    "Empty=\r\n"
    "NoEquals\r\n"
    ";Comment=1\r\n"
    "Dup=first\r\n"
    "DUP=second\r\n"
    "\r\n"
    "[Other]\r\n"
    "Plain=other\r\n"
    "[setup - main]\r\n"
    "Late=hidden\r\n";

// Lines of a profile's text, blank ones left out: where Windows puts blank
// lines between sections is not part of what callers rely on.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Only CR LF ends a line, so a last line without it is still kept, as the rest of the
        // text. The loop has to leave at npos, because npos + 2 wraps round to 1 and the scan
        // would start again near the beginning.
        const std::size_t end = text.find("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty()) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return lines;
}

// Runs on the machines of FileMachines(). Cases that need a Windows directory stand in
// WindowsProfileCases below, which has its own list of machines.
class ProfileCases : public Conformance {};

TEST_P(ProfileCases, ReadsValuesByTheProfileRules) {
    Put("read.ini", Sample);
    const std::string file = Path("read.ini");
    struct Case {
        const char* section;
        const char* key;
        std::size_t bufferSize;
        const char* expected;
    };
    // bufferSize counts the closing zero: 4 leaves room for "val", and 5 for four characters of
    // the quoted value. These are "  ke", so the quotes come off before the cut. Blanks around the
    // key asked for are ignored too. A key with an empty value yields the empty string, while a
    // line without an equals sign counts as no key and yields the default.
    const Case cases[] = {
        {"Setup - Main", "Plain", 1024, "value"},
        {"SETUP - MAIN", "pLAIN", 1024, "value"},
        {"Setup - Main", "Spaced", 1024, "padded value"},
        {"Setup - Main", "  Spaced ", 1024, "padded value"},
        {"Setup - Main", "Quoted", 1024, "  keep inner  "},
        {"Setup - Main", "Single", 1024, "x"},
        {"Setup - Main", "Unbalanced", 1024, "\"abc"},
        {"Setup - Main", "Empty", 1024, ""},
        {"Setup - Main", "NoEquals", 1024, "(default)"},
        {"Setup - Main", "Missing", 1024, "(default)"},
        {"Setup - Main", "Dup", 1024, "first"},
        {"Setup - Main", "Late", 1024, "(default)"},
        {"Other", "Plain", 1024, "other"},
        {"Nowhere", "Plain", 1024, "(default)"},
        {"Setup - Main", "Plain", 4, "val"},
        {"Setup - Main", "Quoted", 5, "  ke"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sys().GetProfileString(file, c.section, c.key, "(default)", c.bufferSize), c.expected)
            << c.section << " / " << c.key << " / " << c.bufferSize;
    }
    // A file that does not exist behaves like a missing key: the default comes back and no error
    // is raised.
    EXPECT_EQ(Sys().GetProfileString(Path("absent.ini"), "Setup - Main", "Plain", "dflt"), "dflt");
}

TEST_P(ProfileCases, CutsLongValuesToTheBuffer) {
    const std::string value(2000, 'v');
    Put("long.ini", "[S]\r\nLong=" + value + "\r\n");
    // Without a size the value is cut to 1023 characters, which is a buffer of 1024 with its
    // closing zero. Callers that expect longer values have to pass a size, as the next line does
    // with 4096.
    EXPECT_EQ(Sys().GetProfileString(Path("long.ini"), "S", "Long", ""), value.substr(0, 1023));
    EXPECT_EQ(Sys().GetProfileString(Path("long.ini"), "S", "Long", "", 4096), value);
}

TEST_P(ProfileCases, ListsKeyNamesInFileOrder) {
    Put("keys.ini", Sample);
    // Names come back in the file's own spelling, and a repeated key is listed each time it
    // occurs, hence both Dup and DUP. NoEquals and the comment line are no keys, and Late is
    // missing because only the first section of that name is read.
    EXPECT_EQ(Sys().GetProfileKeys(Path("keys.ini"), "setup - MAIN"),
              (std::vector<std::string>{"Plain", "Spaced", "Quoted", "Single", "Unbalanced", "Empty", "Dup", "DUP"}));
    EXPECT_TRUE(Sys().GetProfileKeys(Path("keys.ini"), "Nowhere").empty());
    EXPECT_TRUE(Sys().GetProfileKeys(Path("absent.ini"), "Setup - Main").empty());
}

TEST_P(ProfileCases, ListsOnlyTheKeyNamesThatFitTheBuffer) {
    // 1000 names of 10 characters take 11 bytes each: 744 fit the 8192-byte
    // buffer whole, and of the 745th only what leaves room for the zeros.
    std::string text = "[Many]\r\n";
    std::vector<std::string> names;
    for (int i = 0; i < 1000; ++i) {
        char name[16];
        // Four characters and six digits make the 10 that the sum above relies on. A change to
        // this format changes the counts expected below.
        std::snprintf(name, sizeof name, "Key_%06d", i);
        names.push_back(name);
        text += std::string(name) + "=1\r\n";
    }
    Put("many.ini", text);
    const auto listed = Sys().GetProfileKeys(Path("many.ini"), "Many");
    // 744 names take 744 * 11 = 8184 bytes, which leaves 8. Two of these go to the zero that ends
    // the name and the zero that ends the list, so the last name keeps 6 characters, "Key_00". A
    // caller cannot tell such a cut name from a whole one.
    ASSERT_EQ(listed.size(), 745u);
    EXPECT_EQ(listed[743], names[743]);
    EXPECT_EQ(listed[744], names[744].substr(0, 6));
}

TEST_P(ProfileCases, WritesInPlaceAtTheEndOfSectionsAndAppendsSections) {
    const std::string file = Path("write.ini");
    // The file does not exist yet, so this first write has to create it together with its section.
    ASSERT_TRUE(Sys().WriteProfileString(file, "Program", "Title", "Sample 1.0"));
    EXPECT_EQ(TextLines(Get("write.ini")), (std::vector<std::string>{"[Program]", "Title=Sample 1.0"}));
    ASSERT_TRUE(Sys().WriteProfileString(file, "UNINS", "C:\\App\\*.*", ""));
    // [UNINS] already follows [Program] here, so Version has to be inserted in the middle of the
    // file and not appended to it. The two writes after this one differ from existing keys only in
    // case: they must replace the value, keep the spelling already in the file and add no second
    // line.
    ASSERT_TRUE(Sys().WriteProfileString(file, "Program", "Version", "1"));
    ASSERT_TRUE(Sys().WriteProfileString(file, "program", "TITLE", "Sample 2.0"));
    ASSERT_TRUE(Sys().WriteProfileString(file, "unins", "c:\\app\\*.*", ""));
    EXPECT_EQ(TextLines(Get("write.ini")), (std::vector<std::string>{"[Program]", "Title=Sample 2.0", "Version=1",
                                                                     "[UNINS]", "C:\\App\\*.*="}));
    EXPECT_EQ(Sys().GetProfileString(file, "Program", "Title", ""), "Sample 2.0");
    const std::string text = Get("write.ini");
    // Looks at the raw text, since every line feed must have its carriage return. The test for i >
    // 0 keeps the index in range should the text begin with a line feed.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
        }
    }
}

TEST_P(ProfileCases, WritesIntoAnExistingFileKeepingItsOtherLines) {
    Put("edit.ini", "; settings\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    const std::string file = Path("edit.ini");
    // The new key belongs after x=1 and ahead of [B]. On which side of the blank line it lands is
    // left open, as TextLines drops blank lines.
    ASSERT_TRUE(Sys().WriteProfileString(file, "A", "z", "3"));
    ASSERT_TRUE(Sys().WriteProfileString(file, "B", "Y", "20"));
    ASSERT_TRUE(Sys().WriteProfileString(file, "C", "w", "4"));
    EXPECT_EQ(TextLines(Get("edit.ini")),
              (std::vector<std::string>{"; settings", "[A]", "x=1", "z=3", "[B]", "y=20", "[C]", "w=4"}));
}

TEST_P(ProfileCases, ErasesSectionsAndToleratesMissingOnes) {
    Put("erase.ini", "[Keep]\r\na=1\r\n[Drop]\r\nb=2\r\nc=3\r\n[Tail]\r\nd=4\r\n");
    const std::string file = Path("erase.ini");
    ASSERT_TRUE(Sys().EraseProfileSection(file, "DROP"));
    EXPECT_EQ(TextLines(Get("erase.ini")), (std::vector<std::string>{"[Keep]", "a=1", "[Tail]", "d=4"}));
    // Erasing what is not there counts as success, and the file keeps its lines. With no file at
    // all the call succeeds as well, but must not leave an empty one behind.
    EXPECT_TRUE(Sys().EraseProfileSection(file, "Never There"));
    EXPECT_EQ(TextLines(Get("erase.ini")), (std::vector<std::string>{"[Keep]", "a=1", "[Tail]", "d=4"}));
    EXPECT_TRUE(Sys().EraseProfileSection(Path("absent.ini"), "Anything"));
    EXPECT_FALSE(Exists("absent.ini"));
}

TEST_P(ProfileCases, FailsToWriteWhereNoFileCanBe) {
    // A write may create the file but not the directory it should lie in.
    EXPECT_FALSE(Sys().WriteProfileString(Path("nodir\\x.ini"), "S", "k", "v"));
    Put("readonly.ini", "[S]\r\nk=v\r\n");
    ASSERT_TRUE(Sys().SetAttributes(Path("readonly.ini"), sys::attr::ReadOnly));
    // Root is not held back by Unix write permissions, so under Wine run by root the read-only
    // attribute would not stop the write, and the refusal cannot be expected there.
    if (!WineRunByRoot()) {
        EXPECT_FALSE(Sys().WriteProfileString(Path("readonly.ini"), "S", "k", "changed"));
        EXPECT_EQ(Sys().GetProfileString(Path("readonly.ini"), "S", "k", ""), "v");
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ProfileCases, ::testing::ValuesIn(FileMachines()), NameOfMachine());

// Kept apart from ProfileCases so that it runs only on the machines of WindowsMachines().
class WindowsProfileCases : public Conformance {};

TEST_P(WindowsProfileCases, ABareFileNameLiesInTheWindowsDirectory) {
    const std::string name = "zuvsys-bare.ini";
    const std::string inWindows = Sys().GetWindowsDirectory() + "\\" + name;
    // The name carries no directory, so the profile functions choose the place. Reading it back by
    // its full path shows that both names mean the same file.
    ASSERT_TRUE(Sys().WriteProfileString(name, "S", "k", "v"));
    EXPECT_TRUE(Sys().GetAttributes(inWindows));
    EXPECT_EQ(Sys().GetProfileString(inWindows, "S", "k", ""), "v");
    // The file lies in the Windows directory and not under Path(), so the test removes it itself.
    EXPECT_TRUE(Sys().DeleteFile(inWindows));
}

INSTANTIATE_TEST_SUITE_P(Backends, WindowsProfileCases, ::testing::ValuesIn(WindowsMachines()), NameOfMachine());

}  // namespace
}  // namespace zuv::test

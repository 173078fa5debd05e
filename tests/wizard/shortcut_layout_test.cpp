/*
 * Checks the two lists derived from a shortcut layout: the entries recorded for removal and the
 * link files to write. Each test holds a table of all sixteen combinations of the four flags.
 * LayoutFor turns a row into a layout, Decode turns the row's short codes into the expected items,
 * and the two lists are compared element by element, so order counts as much as content.
 */
#include "wizard/shortcut_layout.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace zuv::wizard {
namespace {

// Every row: the four flags and the expected items in order, as codes that
// the maps below spell out (folder Apps, name Tool). The three shell folders
// lie apart, so each rule shows which one it uses.
struct FlagCase {
    bool desktop;
    bool startMenu;
    bool folderDesktop;
    bool folderStartMenu;
    const char* expected;
};

// The flags are filled in by position. All four are bool, so a changed member order in
// ShortcutLayout would still compile and quietly mix up the cases.
ShortcutLayout LayoutFor(const FlagCase& flags) {
    return {{"C:\\Desk", "D:\\Menu", "E:\\Progs"}, "Apps", "Tool", flags.desktop, flags.startMenu,
            flags.folderDesktop, flags.folderStartMenu};
}

// Serves only the failure message. With no flag set it is empty, so a failure without names
// belongs to the first row.
std::string FlagNames(const FlagCase& flags) {
    return std::string(flags.desktop ? "Desktop " : "") + (flags.startMenu ? "StartMenu " : "") +
           (flags.folderDesktop ? "FolderDesktop " : "") + (flags.folderStartMenu ? "FolderStartMenu" : "");
}

template <typename Item>
std::vector<Item> Decode(const char* codes, const std::map<std::string, Item>& items) {
    std::vector<Item> decoded;
    std::istringstream words(codes);
    // Codes are split at white space, so "P d" gives two items. An unknown code makes at() throw,
    // which fails the test instead of adding an empty item.
    for (std::string code; words >> code;) decoded.push_back(items.at(code));
    return decoded;
}

TEST(ShortcutLayout, RecordEntriesFollowTheEightRulesForEveryFlagCombination) {
    // In the codes, f is a folder entry and u the pattern for the links in a place. A capital
    // second letter means inside the program folder, a small one directly in the shell folder.
    const std::map<std::string, RecordEntry> items = {
        {"fD", {RecordSection::Folders, "C:\\Desk\\Apps"}},
        {"uD", {RecordSection::Unins, "C:\\Desk\\Apps\\Tool.*"}},
        {"ud", {RecordSection::Unins, "C:\\Desk\\Tool.*"}},
        {"us", {RecordSection::Unins, "D:\\Menu\\Tool.*"}},
        {"fS", {RecordSection::Folders, "D:\\Menu\\Apps"}},
        {"uS", {RecordSection::Unins, "D:\\Menu\\Apps\\Tool.*"}},
        {"fP", {RecordSection::Folders, "E:\\Progs\\Apps"}},
        {"uP", {RecordSection::Unins, "E:\\Progs\\Apps\\Tool.*"}},
    };
    // desktop, startMenu, folderDesktop, folderStartMenu
    const FlagCase cases[] = {
        {false, false, false, false, "fP uP"},
        {true, false, false, false, "ud fP uP"},
        {false, true, false, false, "us fP uP"},
        {true, true, false, false, "ud us fP uP"},
        {false, false, true, false, "fD uD fP uP"},
        {true, false, true, false, "fD uD ud fP uP"},
        {false, true, true, false, "fD uD us fP uP"},
        {true, true, true, false, "fD uD ud us fP uP"},
        {false, false, false, true, "fS uS fP uP"},
        {true, false, false, true, "ud fS uS fP uP"},
        {false, true, false, true, "us fS uS fP uP"},
        {true, true, false, true, "ud us fS uS fP uP"},
        {false, false, true, true, "fD uD fS uS fP uP"},
        {true, false, true, true, "fD uD ud fS uS fP uP"},
        {false, true, true, true, "fD uD us fS uS fP uP"},
        {true, true, true, true, "fD uD ud us fS uS fP uP"},
    };
    for (const FlagCase& flags : cases) {
        // With desktop and folderStartMenu set, the result is "ud fS uS fP uP". The Programs pair
        // closes every row, even those for which the next test expects no link under Programs.
        EXPECT_EQ(ShortcutRecordEntries(LayoutFor(flags)), Decode(flags.expected, items)) << FlagNames(flags);
    }
}

TEST(ShortcutLayout, LinkFilesAndTheirFoldersForEveryFlagCombination) {
    // The second string is the program folder that goes with the link, with its closing backslash.
    // It is empty for a link placed directly on the desktop or in the Start menu.
    const std::map<std::string, ShortcutFile> items = {
        {"D", {"C:\\Desk\\Apps\\Tool.lnk", "C:\\Desk\\Apps\\"}},
        {"P", {"E:\\Progs\\Apps\\Tool.lnk", "E:\\Progs\\Apps\\"}},
        {"S", {"D:\\Menu\\Apps\\Tool.lnk", "D:\\Menu\\Apps\\"}},
        {"d", {"C:\\Desk\\Tool.lnk", ""}},
        {"s", {"D:\\Menu\\Tool.lnk", ""}},
    };
    // desktop, startMenu, folderDesktop, folderStartMenu
    const FlagCase cases[] = {
        {false, false, false, false, "P"},
        {true, false, false, false, "P d"},
        {false, true, false, false, "P s"},
        {true, true, false, false, "P d s"},
        {false, false, true, false, "D P"},
        {true, false, true, false, "D P d"},
        {false, true, true, false, "D P s"},
        {true, true, true, false, "D P d s"},
        // Only the Start-menu folder: nothing under Programs.
        {false, false, false, true, "S"},
        {true, false, false, true, "S d"},
        {false, true, false, true, "S s"},
        {true, true, false, true, "S d s"},
        {false, false, true, true, "D P S"},
        {true, false, true, true, "D P S d"},
        {false, true, true, true, "D P S s"},
        {true, true, true, true, "D P S d s"},
    };
    for (const FlagCase& flags : cases) {
        // Direct links come after all links in program folders. With desktop and folderStartMenu
        // set this gives "S d", whereas the record entries for the same flags begin with the
        // desktop link.
        EXPECT_EQ(ShortcutFiles(LayoutFor(flags)), Decode(flags.expected, items)) << FlagNames(flags);
    }
}

}  // namespace
}  // namespace zuv::wizard

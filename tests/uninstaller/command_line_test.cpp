#include "uninstaller/command_line.h"

#include <gtest/gtest.h>

#include <set>

namespace zuv::uninstaller {
namespace {

struct LineCase {
    const char* line;
    const char* program;
    const char* title;
    bool silent;
    const char* logFile;  // null: none
};

TEST(CommandLine, SplitsTheProgramTheTitleAndTheSwitchesAsTheEntryStartsIt) {
    // The files that exist, as CreateProcess looks for the program.
    const std::set<std::string> files = {"C:\\Program Files\\Sample\\uninstaller.exe", "D:\\Tools\\un.exe"};
    const auto isFile = [&](const std::string& path) { return files.contains(path); };
    const LineCase cases[] = {
        // As the runtime writes the entry: the path quoted, the title bare.
        {"\"C:\\Program Files\\Sample\\uninstaller.exe\" Sample 1.0", "C:\\Program Files\\Sample\\uninstaller.exe",
         "Sample 1.0", false, nullptr},
        {"\"C:\\Program Files\\Sample\\uninstaller.exe\"   My  Tool  2 ", "C:\\Program Files\\Sample\\uninstaller.exe",
         "My  Tool  2", false, nullptr},
        // As older entries have it: the path bare, blanks and all. The
        // program ends where the text first names a file.
        {"C:\\Program Files\\Sample\\uninstaller.exe Sample 1.0", "C:\\Program Files\\Sample\\uninstaller.exe",
         "Sample 1.0", false, nullptr},
        {"D:\\Tools\\un Suite\\Tool 2", "D:\\Tools\\un", "Suite\\Tool 2", false, nullptr},
        // Nothing names a file: the program ends at the first blank.
        {"E:\\un.exe Sample 1.0", "E:\\un.exe", "Sample 1.0", false, nullptr},
        // Switches before or after the title, in any case; a log file in quotes or not.
        {"\"D:\\Tools\\un.exe\" /S /LOG=\"C:\\log files\\un.log\" Sample 1.0", "D:\\Tools\\un.exe", "Sample 1.0", true,
         "C:\\log files\\un.log"},
        {"\"D:\\Tools\\un.exe\" Sample 1.0 /s /log=C:\\un.log", "D:\\Tools\\un.exe", "Sample 1.0", true, "C:\\un.log"},
        {"D:\\Tools\\un.exe Sample 1.0 /S", "D:\\Tools\\un.exe", "Sample 1.0", true, nullptr},
        // A title in quotes loses them; words that are no switch of ours stay in it.
        {"\"D:\\Tools\\un.exe\" \"Sample 1.0\"", "D:\\Tools\\un.exe", "Sample 1.0", false, nullptr},
        {"\"D:\\Tools\\un.exe\" /X Sample /Pro", "D:\\Tools\\un.exe", "/X Sample /Pro", false, nullptr},
        {"\"D:\\Tools\\un.exe\" /LOG= Sample", "D:\\Tools\\un.exe", "/LOG= Sample", false, nullptr},
        // No title at all.
        {"\"D:\\Tools\\un.exe\"", "D:\\Tools\\un.exe", "", false, nullptr},
        {"D:\\Tools\\un.exe /S", "D:\\Tools\\un.exe", "", true, nullptr},
        {"un.exe", "un.exe", "", false, nullptr},
    };
    for (const LineCase& c : cases) {
        const CommandLine line = ParseCommandLine(c.line, isFile);
        EXPECT_EQ(line.program, c.program) << c.line;
        EXPECT_EQ(line.title, c.title) << c.line;
        EXPECT_EQ(line.silent, c.silent) << c.line;
        EXPECT_EQ(line.logFile, c.logFile ? std::optional<std::string>(c.logFile) : std::nullopt) << c.line;
    }
}

TEST(CommandLine, ABarePathEndsWhereWindowsEndedIt) {
    // Windows itself starts C:\Program.exe for such a line when that exists;
    // the arguments are then what follows it.
    const auto isFile = [](const std::string& path) { return path == "C:\\Program.exe"; };
    const CommandLine line = ParseCommandLine("C:\\Program Files\\Other\\uninstaller.exe X", isFile);
    EXPECT_EQ(line.program, "C:\\Program");
    EXPECT_EQ(line.title, "Files\\Other\\uninstaller.exe X");
}

}  // namespace
}  // namespace zuv::uninstaller

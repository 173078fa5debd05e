/*
 * Checks how ParseCommandLine turns a command line into setup options and an error text. The tests
 * go from a line with many switches, through lines without any and the short forms, to mistakes,
 * where both the exact message and the options still read around it count.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace zuv::app {
namespace {

// Mixes letter cases in switch names and in the value "Network", and quotes values that contain
// blanks. The last word is a second plain argument, which must neither replace the directory nor
// raise an error.
TEST(CommandLine, SwitchesAreMatchedInAnyCaseAndTheDirectoryIsThePlainArgument) {
    const CommandLine parsed =
        ParseCommandLine("  \"C:\\Setup Copy\"  /silent /SuppressMsgBoxes /NOICONS /norestart "
                         "/RestartExitCode=3010 /type=Network /Dir=\"C:\\Program Files\\Sample\" "
                         "/LOG=\"C:\\logs\\setup log.txt\" ignored");
    // Stops the test here on a parse error, as the options below would then say little.
    ASSERT_EQ(parsed.error, "");
    const SetupOptions& o = parsed.options;
    EXPECT_EQ(o.directory, "C:\\Setup Copy");
    EXPECT_TRUE(o.silent);
    // /silent must not switch on the stronger verySilent as well.
    EXPECT_FALSE(o.verySilent);
    EXPECT_TRUE(o.suppressMsgBoxes);
    EXPECT_TRUE(o.noIcons);
    EXPECT_TRUE(o.noRestart);
    EXPECT_EQ(o.restartExitCode, 3010);
    EXPECT_EQ(o.networkOnly, true);
    EXPECT_EQ(o.destination, "C:\\Program Files\\Sample");
    EXPECT_EQ(o.logFile, "C:\\logs\\setup log.txt");
    EXPECT_FALSE(o.help);
}

// The destination has to stay unset, not merely empty, so that a caller can tell "not given" from
// a value. For the log file an empty name plays that part. The quoted case also shows that a
// backslash before the closing quote belongs to the path and does not escape the quote.
TEST(CommandLine, WithoutSwitchesNothingChanges) {
    for (const char* line : {"", "   ", "C:\\copy", "C:\\copy second"}) {
        const CommandLine parsed = ParseCommandLine(line);
        EXPECT_EQ(parsed.error, "") << line;
        const SetupOptions& o = parsed.options;
        EXPECT_FALSE(o.silent || o.verySilent || o.suppressMsgBoxes || o.noIcons || o.noRestart || o.help) << line;
        EXPECT_FALSE(o.destination || o.networkOnly || o.restartExitCode) << line;
        EXPECT_EQ(o.logFile, "") << line;
    }
    EXPECT_EQ(ParseCommandLine("C:\\copy second").options.directory, "C:\\copy");
    // A directory ending in "\" keeps it, quoted or not.
    EXPECT_EQ(ParseCommandLine("\"C:\\My Copy\\\"").options.directory, "C:\\My Copy\\");
}

TEST(CommandLine, TheShortFormsStandForTheLongOnes) {
    const SetupOptions s = ParseCommandLine("/S").options;
    EXPECT_TRUE(s.verySilent);
    EXPECT_TRUE(s.suppressMsgBoxes);

    // /D= takes the rest of the line literally: blanks, no quotes.
    const CommandLine d = ParseCommandLine("/s /d=C:\\Program Files\\My App  ");
    // The two blanks at the end of the line are cut off, while those inside the path stay.
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(d.options.destination, "C:\\Program Files\\My App");
    EXPECT_TRUE(d.options.verySilent);
    // Whatever follows /D= belongs to the path, even quotes and a later /S, so other switches have
    // to stand before it.
    EXPECT_EQ(ParseCommandLine("/D=C:\\a \"b\" /S").options.destination, "C:\\a \"b\" /S");
    // /DIR= is not /D=.
    EXPECT_EQ(ParseCommandLine("/DIR=C:\\x").options.destination, "C:\\x");
    EXPECT_TRUE(ParseCommandLine("/?").options.help);
    EXPECT_TRUE(ParseCommandLine("/Help").options.help);
}

// Each message is compared in full, so a change of wording has to be made here too. An empty
// /TYPE= is reported as a wrong value, but an empty /DIR=, quoted or not, as a missing one.
TEST(CommandLine, WhatCannotBeUnderstoodIsAnErrorNeverAGuess) {
    const struct {
        const char* line;
        const char* error;
    } cases[] = {
        {"/QUIET", "Unknown switch /QUIET"},
        {"/SILENT=1", "/SILENT=1: the switch /SILENT takes no value"},
        {"/TYPE=other", "/TYPE= takes full or network, not \"other\""},
        {"/TYPE=", "/TYPE= takes full or network, not \"\""},
        {"/DIR=", "/DIR= needs the directory to install into"},
        {"/DIR=\"\"", "/DIR= needs the directory to install into"},
        {"/LOG=", "/LOG= needs the name of the log file"},
        {"/RESTARTEXITCODE=soon", "/RESTARTEXITCODE= takes a number, not \"soon\""},
        {"/RESTARTEXITCODE=12x", "/RESTARTEXITCODE= takes a number, not \"12x\""},
        {"/S /D=   ", "/D= needs the directory to install into"},
        {"/", "Unknown switch /"},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseCommandLine(c.line).error, c.error) << c.line;

    // The switches around a mistake still count: a silent run stays silent.
    const CommandLine mixed = ParseCommandLine("/TYPE=other /VERYSILENT /LOG=C:\\setup.log /QUIET");
    // The line holds two mistakes, and the first is the one reported: /QUIET at the end does not
    // replace it.
    EXPECT_EQ(mixed.error, "/TYPE= takes full or network, not \"other\"");
    EXPECT_TRUE(mixed.options.verySilent);
    EXPECT_EQ(mixed.options.logFile, "C:\\setup.log");
}

}  // namespace
}  // namespace zuv::app

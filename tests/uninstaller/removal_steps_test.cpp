/*
 * Compares the whole plan that PlanRemoval makes from a record with one ordered list, so that a
 * step missing, doubled or out of place fails the test.
 */
#include "uninstaller/removal_steps.h"

#include <gtest/gtest.h>

namespace zuv::uninstaller {
namespace {

TEST(RemovalSteps, FilesThenFoldersThenDirectoriesDeepestFirstThenTheEntryTheRecordAndTheProgram) {
    const std::string dir = "C:\\Apps\\Sample";
    wizard::RecordedInstallation record;
    record.title = "Sample";
    // The directory Sample2 only begins like the installation directory and lies beside it, so its
    // file is a step but it gets no directory step. The parents of "doc\en" and "DOC\de" differ
    // only in case and give one step, after both of their subdirectories. A pattern such as
    // "lib\*.*" brings no step for its directory; only Setup has one, of a kind of its own.
    record.files = {dir + "\\*.*", dir + "\\Setup\\*.*", dir + "\\bin\\run.exe", dir + "\\doc\\en\\read.txt",
                    dir + "\\DOC\\de\\lies.txt", dir + "\\lib\\*.*", "C:\\Other\\x.dll", "C:\\Apps\\Sample2\\y.txt"};
    record.folders = {"C:\\Menu\\Group", "C:\\Menu\\Group\\Tools", "C:\\Desk\\Group"};
    const std::vector<RemovalStep> expected = {
        {StepKind::Recorded, dir + "\\*.*"},
        {StepKind::Recorded, dir + "\\Setup\\*.*"},
        {StepKind::Recorded, dir + "\\bin\\run.exe"},
        {StepKind::Recorded, dir + "\\doc\\en\\read.txt"},
        {StepKind::Recorded, dir + "\\DOC\\de\\lies.txt"},
        {StepKind::Recorded, dir + "\\lib\\*.*"},
        {StepKind::Recorded, "C:\\Other\\x.dll"},
        {StepKind::Recorded, "C:\\Apps\\Sample2\\y.txt"},
        {StepKind::Folder, "C:\\Menu\\Group\\Tools"},
        {StepKind::Folder, "C:\\Menu\\Group"},
        {StepKind::Folder, "C:\\Desk\\Group"},
        // Only below the installation directory, each once, whatever its case.
        {StepKind::FileDir, dir + "\\doc\\en"},
        {StepKind::FileDir, dir + "\\DOC\\de"},
        {StepKind::FileDir, dir + "\\bin"},
        {StepKind::FileDir, dir + "\\doc"},
        {StepKind::SetupDir, dir + "\\Setup"},
        {StepKind::InstallDir, dir},
        {StepKind::RegistryEntry, "Software\\Microsoft\\Windows\\currentversion\\uninstall\\Sample"},
        {StepKind::Record, dir + "\\uninstall.cfg"},
        {StepKind::Program, dir + "\\uninstaller.exe"},
    };
    // The installation directory and the record's path both follow from the uninstaller's path.
    EXPECT_EQ(PlanRemoval(record, PlacesOf(dir + "\\uninstaller.exe")), expected);
}

}  // namespace
}  // namespace zuv::uninstaller

// Shell links, the shell's folders, opening through the shell and
// privileges. Ending Windows is never tried here: under Wine it would end
// the session the tests run in (the memory machine's own suite covers it).
#include "support/machine_fixture.h"

#include "sys/ascii.h"

namespace zuv::test {
namespace {

class ShellCases : public Conformance {};

TEST_P(ShellCases, SavesShellLinksThatReadBack) {
    // The program and the icon are created first, so that the link refers to files that exist.
    // Their contents play no part in the case.
    Put("tool.exe", "MZ");
    Put("tool.ico", "icon");
    sys::ShellLink link;
    link.path = Path("tool.exe");
    // The closing backslash is there on purpose: the directory has to read back exactly as it was
    // given.
    link.workingDirectory = Machine().Scratch() + "\\";
    link.iconLocation = Path("tool.ico");
    ASSERT_TRUE(Sys().SaveShellLink(Path("Tool.lnk"), link));
    EXPECT_TRUE(Exists("Tool.lnk"));
    const auto loaded = Sys().LoadShellLink(Path("Tool.lnk"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->path, link.path);
    EXPECT_EQ(loaded->workingDirectory, link.workingDirectory);
    EXPECT_EQ(loaded->iconLocation, link.iconLocation);
    // The index was never set above, so this checks that the default of 0 survives saving and
    // loading.
    EXPECT_EQ(loaded->iconIndex, 0);

    // Saving again over the same file replaces the link.
    Put("other.exe", "MZ");
    link.path = Path("other.exe");
    ASSERT_TRUE(Sys().SaveShellLink(Path("Tool.lnk"), link));
    EXPECT_EQ(Sys().LoadShellLink(Path("Tool.lnk"))->path, link.path);
}

TEST_P(ShellCases, CannotSaveALinkIntoAMissingFolder) {
    sys::ShellLink link;
    link.path = Path("tool.exe");
    // Saving does not create the folder for the link, so callers have to make it beforehand.
    // Loading from there gives an empty result.
    EXPECT_FALSE(Sys().SaveShellLink(Path("No Folder\\Tool.lnk"), link));
    EXPECT_FALSE(Sys().LoadShellLink(Path("No Folder\\Tool.lnk")));
}

TEST_P(ShellCases, NamesItsFoldersAsExistingDirectoriesWithProgramsInsideTheStartMenu) {
    using sys::ShellFolder;
    for (const ShellFolder folder : {ShellFolder::CommonDesktop, ShellFolder::CommonStartMenu,
                                     ShellFolder::CommonPrograms, ShellFolder::Desktop, ShellFolder::StartMenu,
                                     ShellFolder::Programs}) {
        const std::string path = Sys().GetShellFolder(folder);
        SCOPED_TRACE(path);
        ASSERT_GT(path.size(), 3u);
        EXPECT_NE(path.back(), '\\');
        const auto attributes = Sys().GetAttributes(path);
        EXPECT_TRUE(attributes && (*attributes & sys::attr::Directory));
    }
    // Compares without regard to case, as the two paths may be spelled differently. The added
    // backslash makes the outer path end at a whole name: C:\Menu does not count as the parent of
    // C:\Menus\Programs.
    const auto inside = [&](ShellFolder inner, ShellFolder outer) {
        return sys::UpperAscii(Sys().GetShellFolder(inner))
            .starts_with(sys::UpperAscii(Sys().GetShellFolder(outer)) + "\\");
    };
    EXPECT_TRUE(inside(ShellFolder::CommonPrograms, ShellFolder::CommonStartMenu));
    EXPECT_TRUE(inside(ShellFolder::Programs, ShellFolder::StartMenu));
}

TEST_P(ShellCases, OpensExistingProgramsAndReportsMissingOnes) {
    const int hidden = 0;
    // The result follows ShellExecute: values above 32 mean success, and those up to 32 are
    // errors.
    EXPECT_LE(Sys().ShellOpen(Path("missing.exe"), "", Machine().Scratch() + "\\", hidden), 32);
    EXPECT_GT(Sys().ShellOpen(Machine().LaunchableProgram(), Machine().ProgramParameters(),
                              Machine().Scratch() + "\\", hidden),
              32);
}

TEST_P(ShellCases, AdjustsKnownPrivilegesOnly) {
    // Enabling and disabling both succeed for a privilege the system knows. A name it does not
    // know has to be reported as a failure and not passed over.
    EXPECT_TRUE(Sys().SetPrivilege("SeShutdownPrivilege", true));
    EXPECT_TRUE(Sys().SetPrivilege("SeShutdownPrivilege", false));
    EXPECT_FALSE(Sys().SetPrivilege("SeNoSuchPrivilege", true));
}

INSTANTIATE_TEST_SUITE_P(Backends, ShellCases, ::testing::ValuesIn(WindowsMachines()), NameOfMachine());

}  // namespace
}  // namespace zuv::test

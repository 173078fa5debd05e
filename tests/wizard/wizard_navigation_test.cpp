// The wizard's way through its pages: the pages passed over in both
// directions, the early advance past a welcome page that is turned off, and
// what entering the folders and ready pages rebuilds.
#include <gtest/gtest.h>

#include <optional>

#include "wizard_fixture.h"

namespace zuv::wizard::test {
namespace {

using Pages = std::vector<int>;

// Walks the wizard with Next, Back and Accept and compares the pages it stops at and what it
// rebuilds on the way. Page numbers run 0 welcome, 1 licence, 2 destination, 3 folders, 4 install
// type, 5 ready. The script state and the licence file are set before Start, and the walks then
// follow from them.
class WizardNavigation : public WizardTest {};
ZUV_ON_EVERY_BACKEND(WizardNavigation);

// Three pages are optional, each on its own condition: the licence needs more than one line in the
// memo, the folders page a folder name, and the install type page a workstation prompt. Lines are
// counted after wrapping, so one long line is enough to show the licence. The way back is the way
// forward reversed, with the same pages passed over.
TEST_P(WizardNavigation, PassesOverTheLicenceFoldersAndInstallTypePagesAsTheScriptAndLicenceSay) {
    const struct {
        const char* what;
        std::optional<std::string> licence;  // license.txt in the work directory
        std::string folder;
        bool workStation;
        Pages forward;
        Pages backward;
    } cases[] = {
        {"no licence file", std::nullopt, "Accessories", false, {0, 2, 3, 5}, {5, 3, 2, 0}},
        {"an empty licence", "", "Accessories", false, {0, 2, 3, 5}, {5, 3, 2, 0}},
        {"a licence of one line", oneLineLicence, "Accessories", false, {0, 2, 3, 5}, {5, 3, 2, 0}},
        {"a licence of two lines", twoLineLicence, "Accessories", false, {0, 1, 2, 3, 5}, {5, 3, 2, 1, 0}},
        {"one line wrapped to several", WrappingLicence(), "Accessories", false, {0, 1, 2, 3, 5}, {5, 3, 2, 1, 0}},
        {"no program folder", twoLineLicence, "", false, {0, 1, 2, 5}, {5, 2, 1, 0}},
        {"no folder, a workstation prompt", twoLineLicence, "", true, {0, 1, 2, 4, 5}, {5, 4, 2, 1, 0}},
        {"a folder and a workstation prompt", twoLineLicence, "Tools", true, {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}},
        {"neither licence nor folder", std::nullopt, "", false, {0, 2, 5}, {5, 2, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No value means no file, while an empty string means a file without text; both pass over
        // the page, but they are different inputs. The removal is needed because earlier rows
        // leave a licence behind.
        if (c.licence) {
            PutLicence(workLicence, *c.licence);
        } else {
            Files().DeleteFile(workLicence);
        }
        state.FolderName = c.folder;
        state.WorkStationPrompt = c.workStation;
        Start();
        EXPECT_EQ(WalkForward(), c.forward);
        // WalkBack starts on the ready page, where WalkForward has just stopped, so the two calls
        // cannot change places.
        EXPECT_EQ(WalkBack(), c.backward);
        Wizard().Hide();
    }
}

// The early advance goes one page on without asking whether that page would be passed over, so
// even a wizard with no licence opens on the licence page. The ordinary rules apply again as soon
// as the user goes back to the welcome page and presses Next.
TEST_P(WizardNavigation, WithoutTheWelcomePageOpensOnTheLicencePageWithNextDisabledWhateverTheLicence) {
    for (const std::optional<std::string>& licence :
         {std::optional<std::string>{}, std::optional<std::string>{oneLineLicence},
          std::optional<std::string>{twoLineLicence}}) {
        SCOPED_TRACE(licence ? *licence : "no license.txt");
        if (licence) {
            PutLicence(workLicence, *licence);
        } else {
            Files().DeleteFile(workLicence);
        }
        state.ShowWarningScreen = false;
        Start();
        EXPECT_EQ(Page(), TZUV::LicencePage);
        EXPECT_FALSE(Wizard().next.Enabled());
        EXPECT_TRUE(Wizard().back.Enabled());
        // The memo has lines exactly when the file exists, so the page can stand there empty.
        EXPECT_EQ(Wizard().Memo3.Lines().empty(), !licence.has_value());
        User().Click(Wizard().back);
        EXPECT_EQ(Page(), TZUV::WelcomePage) << "Back still shows the welcome page";
        EXPECT_FALSE(Wizard().back.Enabled());
        User().Click(Wizard().next);
        // An absent licence compares unequal to the string, so only the two-line licence is
        // expected to stop here; the other two go straight to the destination.
        EXPECT_EQ(Page(), licence == twoLineLicence ? TZUV::LicencePage : TZUV::DestinationPage);
        if (Page() == TZUV::DestinationPage) {
            // Back from the destination passes over the licence page as well and lands on the
            // welcome page, so a single Next returns to the destination.
            User().Click(Wizard().back);
            User().Click(Wizard().next);
        } else {
            // Next is disabled on the licence page, so Accept is the way on from it.
            User().Click(Wizard().accept);
        }
        EXPECT_EQ(Page(), TZUV::DestinationPage);
        Wizard().Hide();
    }
}

// The entries cover the parsing rules: fields run name, target, desktop mark, Start menu mark,
// icon, folder. A mark counts only as a capital "X", a tag is cut from the target in any letter
// case, and everything after the fifth "~" is the folder, so "Help~Folder" keeps its "~".
TEST_P(WizardNavigation, EnteringTheFoldersPageRebuildsTheSummaryAndChecksEveryOfferedShortcut) {
    state.FolderName = "ZUV Demo";
    state.ShortcutEntries = {
        "Demo~<INSTALLDIR>demo.exe~X~X~<INSTALLDIR>demo.ico~ZUV Demo",
        "Read Me~<INSTALLDIR>readme.txt~X~~<INSTALLDIR>readme.ico~ZUV Demo",
        "Help~<SUBHELP>help.exe~~X~<SUBHELP>help.ico~Help~Folder",
        "Demo~<installdir>demo2.exe~X~x~~ZUV Demo",
        "Plain~plain.exe~x~~~Tools",
    };
    Start();
    User().Click(Wizard().next);
    User().Click(Wizard().next);
    ASSERT_EQ(Page(), TZUV::FoldersPage);
    const std::vector<std::string> summary{
        "Install to:",
        "  C:\\Program Files\\Demo",
        "",
        "File / Folder : ",
        "  ZUV Demo",
        "  demo.exe / ZUV Demo / Desktop / Start Meuu",
        "  readme.txt / ZUV Demo / Desktop",
        "  help.exe / Help~Folder / Start Meuu",
        "  demo2.exe / ZUV Demo / Desktop",
        "  plain.exe / Tools",
    };
    // Both "Demo" entries stay, since names are not made unique. The second is absent from the
    // Start menu list because its mark there is a small "x".
    const std::vector<std::string> desktop{"Demo", "Read Me", "Demo"};
    const std::vector<std::string> startMenu{"Demo", "Help"};
    // Used after the first entry and again after coming back, so both visits are held to the same
    // summary, lists and check marks.
    auto expectRebuilt = [&] {
        EXPECT_EQ(Wizard().Memo4.Lines(), summary);
        EXPECT_EQ(Wizard().DK.Items(), desktop);
        EXPECT_EQ(Wizard().SM.Items(), startMenu);
        for (const ui::CheckListBox* list : {&Wizard().DK, &Wizard().SM}) {
            for (int i = 0; i < list->Count(); ++i) {
                EXPECT_TRUE(list->Checked(i)) << list->Name() << " " << i;
            }
        }
    };
    expectRebuilt();
    // One item in each list is unchecked, so that the second check fails if the lists merely
    // survived instead of being filled again.
    User().ToggleItem(Wizard().DK, 1);
    User().ToggleItem(Wizard().SM, 0);
    EXPECT_FALSE(Wizard().DK.Checked(1));
    User().Click(Wizard().next);
    User().Click(Wizard().back);
    ASSERT_EQ(Page(), TZUV::FoldersPage);
    expectRebuilt();
}

// With no folder name the folders page is never shown, yet the lists have to be complete on the
// ready page, because installing works from them.
TEST_P(WizardNavigation, APassedOverFoldersPageStillOffersEveryShortcutChecked) {
    state.FolderName = "";
    state.ShortcutEntries = {"Demo~<INSTALLDIR>demo.exe~X~X~~Demo", "Tool~tool.exe~~X~~Demo"};
    Start();
    // An item that no script entry offers must be gone later, which shows that the lists are
    // cleared before they are filled.
    Wizard().DK.AddItem("left over");
    User().Click(Wizard().next);
    User().Click(Wizard().next);
    ASSERT_EQ(Page(), TZUV::ReadyPage);
    EXPECT_EQ(Wizard().DK.Items(), (std::vector<std::string>{"Demo"}));
    EXPECT_EQ(Wizard().SM.Items(), (std::vector<std::string>{"Demo", "Tool"}));
    EXPECT_TRUE(Wizard().DK.Checked(0));
    EXPECT_TRUE(Wizard().SM.Checked(0));
    EXPECT_TRUE(Wizard().SM.Checked(1));
    // Index 4 holds the folder name after its indent of two spaces, so an empty name leaves just
    // the spaces. Entries start at index 5, which puts the second one at 6.
    EXPECT_EQ(Wizard().Memo4.Lines().at(4), "  ");
    EXPECT_EQ(Wizard().Memo4.Lines().at(6), "  tool.exe / Demo / Start Meuu");
}

// Only the first tag at the front is cut: "<SUB1><WINDOWS>tool\x.exe" keeps "<WINDOWS>". A path
// without a tag and an empty one are shown unchanged.
TEST_P(WizardNavigation, TheReadyPageShowsTheLaunchProgramWithoutItsTag) {
    const struct {
        std::string launch;
        std::string shown;  // on entering the ready page
    } cases[] = {
        {"<INSTALLDIR>app\\run.exe", "app\\run.exe"},
        {"<SUB1><WINDOWS>tool\\x.exe", "<WINDOWS>tool\\x.exe"},
        {"C:\\Tools\\run.exe", "C:\\Tools\\run.exe"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launch);
        state.LaunchProgram = c.launch;
        Start();
        // Three Nexts pass the destination and folders pages and reach the ready page; this counts
        // on the fixture's state having a folder name but no licence page and no workstation
        // prompt.
        User().Click(Wizard().next);
        User().Click(Wizard().next);
        User().Click(Wizard().next);
        ASSERT_EQ(Page(), TZUV::ReadyPage);
        EXPECT_EQ(Wizard().Label2.Caption(), c.shown);
        Wizard().Hide();
    }
}

}  // namespace
}  // namespace zuv::wizard::test

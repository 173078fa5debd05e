// The wizard's life: the script's preset of the final choice, what showing
// it fills in (destination, install type, licence), and every way it
// closes, each ending the modal run and leaving the restart option for the
// main screen to read before the wizard is destroyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ui/application.h"
#include "wizard_fixture.h"

namespace zuv::wizard::test {
namespace {

// Shows the wizard form in its different states and checks what it holds when opened and after
// each way of closing. A test first writes the script state and licence files, then opens the form
// with Start, or with Create and ShowModal, drives it through simulated clicks and reads the
// controls directly. Tables of cases share one fixture, so each row sets again whatever an earlier
// row may have left. The modal test also follows the form through its release: closed, hidden,
// waiting, and finally destroyed by the application.
class WizardLife : public WizardTest {
protected:
    // Compares addresses only and never reads through the reference, so it can be asked about a
    // form that has already been destroyed.
    bool Alive(const ui::Form& form) {
        const auto& forms = App().Forms();
        return std::find(forms.begin(), forms.end(), &form) != forms.end();
    }
};
ZUV_ON_EVERY_BACKEND(WizardLife);

// An accepted launch program wins over the restart option; without one the restart button is
// preset if it is offered, otherwise RadioButton2. A launch program is refused when its file name
// without extension is "setup" in any letter case: "SeTuP.bat" is refused, while "setup\run.exe"
// passes because only the directory has that name.
TEST_P(WizardLife, PresetsTheFinalChoiceFromTheRestartOptionAndTheLaunchProgram) {
    const struct {
        bool showReboot;
        std::string launch;
        bool launchEnabled;
        const char* checked;   // the one radio button checked
        std::string afterShow;  // Label2 once shown
    } cases[] = {
        {true, "", false, "reboot", ""},
        {false, "", false, "RadioButton2", ""},
        {true, "<INSTALLDIR>app\\setup.exe", false, "reboot", ""},
        {false, "<INSTALLDIR>APP\\SETUP.EXE", false, "RadioButton2", ""},
        {true, "<INSTALLDIR>SeTuP.bat", false, "reboot", ""},
        {true, "<INSTALLDIR>app\\run.exe", true, "RadioButton1", "<INSTALLDIR>app\\run.exe"},
        {false, "<INSTALLDIR>app\\run.exe", true, "RadioButton1", "<INSTALLDIR>app\\run.exe"},
        {true, "<INSTALLDIR>setup\\run.exe", true, "RadioButton1", "<INSTALLDIR>setup\\run.exe"},
        {true, "<INSTALLDIR>install.exe", true, "RadioButton1", "<INSTALLDIR>install.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launch + (c.showReboot ? ", restart offered" : ", no restart"));
        state.ShowReboot = c.showReboot;
        state.LaunchProgram = c.launch;
        TZUV& wizard = Start();
        EXPECT_EQ(wizard.reboot.Visible(), c.showReboot);
        EXPECT_EQ(wizard.RadioButton1.Enabled(), c.launchEnabled);
        // Comparing every button's name with the expected one proves both that the right button is
        // checked and that the other two are not.
        for (const ui::RadioButton* choice : {&wizard.RadioButton1, &wizard.RadioButton2, &wizard.reboot}) {
            EXPECT_EQ(choice->Checked(), choice->Name() == c.checked) << choice->Name();
        }
        // The tag is still part of the caption at this point; it is taken off on entering the
        // ready page. A refused program leaves the caption empty.
        EXPECT_EQ(wizard.Label2.Caption(), c.afterShow);
        EXPECT_EQ(Page(), TZUV::WelcomePage);
        // Each row ends with the wizard hidden, so the next Start shows it from the changed state.
        wizard.Hide();
    }
}

// The last part of the destination, "Demo", comes from the state the fixture starts with; the rows
// only decide whether "Program Files" stands before it. A workstation prompt presets the min
// install type, and otherwise full is preset.
TEST_P(WizardLife, ShowingFillsInTheDestinationFolderAndInstallType) {
    const struct {
        bool programFiles;
        bool workStation;
        const char* destination;
        bool min;
    } cases[] = {
        {true, false, "C:\\Program Files\\Demo", false},
        {false, true, "C:\\Demo", true},
    };
    for (const auto& c : cases) {
        state.AddToProgramFiles = c.programFiles;
        state.WorkStationPrompt = c.workStation;
        state.FolderName = "ZUV Demo";
        TZUV& wizard = Start();
        EXPECT_EQ(wizard.Label1.Caption(), c.destination);
        EXPECT_EQ(wizard.CreateFolder.Caption(), "ZUV Demo");
        EXPECT_EQ(wizard.min.Checked(), c.min);
        EXPECT_EQ(wizard.full.Checked(), !c.min);
        wizard.Hide();
    }
}

// The work directory's licence wins even when both exist, and the source directory's is read only
// if the first is absent. With neither, the memo stays empty and the wizard still opens.
TEST_P(WizardLife, ReadsTheLicenceFromTheSourceDirectoryOnlyWhenTheWorkDirectoryHasNone) {
    const struct {
        const char* what;
        const char* inWork;
        const char* inSource;
        std::vector<std::string> shown;
    } cases[] = {
        {"both", "Work licence.\r\nSecond line.", "Source licence.", {"Work licence.", "Second line."}},
        {"only beside the program", nullptr, "Source licence.\r\nSecond line.", {"Source licence.", "Second line."}},
        {"neither", nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A null text means that the file must not exist, which differs from an empty licence
        // file.
        for (auto [path, text] : {std::pair{workLicence, c.inWork}, std::pair{sourceLicence, c.inSource}}) {
            if (text != nullptr) {
                PutLicence(path, text);
            } else {
                // The first row leaves both files behind, so the later rows have to remove what
                // they do not want.
                Files().DeleteFile(path);
            }
        }
        TZUV& wizard = Start();
        EXPECT_EQ(wizard.Memo3.Lines(), c.shown);
        User().Click(wizard.next);
        // Testing for no lines is enough because the rows have two lines or none; a licence of a
        // single line would be passed over as well.
        EXPECT_EQ(Page(), c.shown.empty() ? TZUV::DestinationPage : TZUV::LicencePage);
        wizard.Hide();
    }
}

// The restart option starts checked in every row, so a cleared one afterwards is the work of the
// close itself. Only Install leaves it as it was.
TEST_P(WizardLife, EveryCloseEndsTheModalRunAndOnlyAnInstallationKeepsTheRestartOption) {
    const struct {
        const char* how;
        std::function<void(TZUV&)> close;
        bool rebootAfter;
    } cases[] = {
        {"Cancel", [this](TZUV& w) { User().Click(w.cancel); }, false},
        {"Cancel on the ready page",
         [this](TZUV& w) {
             // Goes on to the ready page first, to show that cancelling there, where the final
             // choice is offered, clears the restart option too.
             WalkForward();
             User().Click(w.cancel);
         },
         false},
        {"Decline",
         [this](TZUV& w) {
             User().Click(w.next);
             User().Click(w.decline);
         },
         false},
        {"the close box", [this](TZUV& w) { User().CloseBox(w); }, false},
        {"Install",
         [this](TZUV& w) {
             WalkForward();
             User().Click(w.install);
         },
         true},
    };
    // Two lines are needed for the licence page to appear, and the Decline row counts on reaching
    // it with a single Next.
    PutLicence(workLicence, twoLineLicence);
    state.LaunchProgram = "";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        Create();
        TZUV& wizard = Wizard();
        ASSERT_TRUE(wizard.reboot.Checked()) << "preset: no launch program, restart offered";
        // The player has to be in place before ShowModal, which returns only once the form has
        // closed. The address check keeps the closing action from being applied to another form
        // shown modally meanwhile.
        App().SetModalPlayer([&](ui::Form& form) {
            if (&form == &wizard) {
                c.close(wizard);
            }
        });
        // Installing gives Cancel as well, so the modal result does not tell the caller how the
        // wizard ended; the restart option has to be read for that.
        EXPECT_EQ(wizard.ShowModal(), ui::ModalResult::Cancel);
        EXPECT_FALSE(wizard.Visible());
        // Closing only marks the form for release. It must still exist when the restart option is
        // read on the next line, so the release queue is emptied after that.
        EXPECT_TRUE(wizard.ReleasePending());
        EXPECT_EQ(wizard.reboot.Checked(), c.rebootAfter) << "read by the main screen before the wizard goes";
        App().DestroyReleasedForms();
        EXPECT_FALSE(Alive(wizard));
    }
}

TEST_P(WizardLife, InstallHandsTheFolderChoicesToTheShortcutMakerOnTheProgressPage) {
    state.FolderName = "ZUV Demo";
    Create();
    TZUV& wizard = Wizard();
    // Without a licence page, two Nexts lead from the welcome page over the destination to the
    // folders page, where CheckBox2 is clicked. WalkForward covers the rest of the way to the
    // ready page.
    App().SetModalPlayer([&](ui::Form&) {
        User().Click(wizard.next);
        User().Click(wizard.next);
        User().Click(wizard.CheckBox2);
        WalkForward();
        User().Click(wizard.install);
    });
    wizard.ShowModal();
    // The wizard is closed but not yet destroyed, so its page and its shortcut maker can still be
    // read.
    EXPECT_EQ(Page(), TZUV::ProgressPage);
    EXPECT_EQ(wizard.Shortcuts1.Folder, "ZUV Demo");
    EXPECT_FALSE(wizard.Shortcuts1.FolderStartMenu);
    EXPECT_TRUE(wizard.Shortcuts1.FolderDesktop);
}

}  // namespace
}  // namespace zuv::wizard::test

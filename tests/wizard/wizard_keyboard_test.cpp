// The wizard and the Select Directory dialog without a mouse: on every page
// Enter presses what leads on, Esc cancels, the focus sits on a control of
// the page that can take it, Tab goes through the page and then the button
// bar, and the "&" letters press their buttons. On the win32 backend these
// are real keys to real windows.
#include <gtest/gtest.h>

#include "ui/application.h"
#include "ui/button.h"
#include "wizard_fixture.h"

namespace zuv::wizard::test {
namespace {

class WizardKeyboard : public WizardTest {
protected:
    // Sets up a run that passes over no page: a licence in the work directory, a folder name for
    // the folders page and the prompt for the install type page. The state must be set before
    // Create or Start, which preset the wizard from it.
    WizardKeyboard() {
        PutLicence(workLicence, twoLineLicence);
        state.FolderName = "ZUV Demo";
        state.WorkStationPrompt = true;
    }
    // Compares names rather than addresses, so a failure says which control has the focus. The
    // null check comes first because the lines after it use the pointer.
    void ExpectFocusOn(ui::Control& control) {
        ui::Control* focused = User().Focused(Wizard());
        ASSERT_NE(focused, nullptr) << "nothing has the focus";
        EXPECT_EQ(focused->Name(), control.Name());
        EXPECT_TRUE(focused->Showing() && focused->Enabled()) << focused->Name();
    }
};
ZUV_ON_EVERY_BACKEND(WizardKeyboard);

TEST_P(WizardKeyboard, EnterCarriesTheRunFromTheFirstPageToTheReadyPageAndEscCancels) {
    // Without a program to launch, the focus on the ready page falls on reboot. With one it falls
    // on RadioButton1, as the next test shows.
    state.LaunchProgram = "";
    // Only makes the forms, since ShowModal below shows the wizard itself.
    Create();
    TZUV& wizard = Wizard();
    // Focus and default button are listed apart because they often differ: on the licence page the
    // memo has the focus, yet Enter must press accept.
    const struct {
        int page;
        ui::Control* focus;
        ui::Button* onEnter;
    } pages[] = {
        {TZUV::WelcomePage, &wizard.next, &wizard.next},
        {TZUV::LicencePage, &wizard.Memo3, &wizard.accept},
        {TZUV::DestinationPage, &wizard.next, &wizard.next},
        {TZUV::FoldersPage, &wizard.CheckBox1, &wizard.next},
        {TZUV::InstallTypePage, &wizard.min, &wizard.next},
        {TZUV::ReadyPage, &wizard.reboot, &wizard.install},
    };
    // The player stands in for the user while ShowModal runs, so it has to be set before that
    // call.
    App().SetModalPlayer([&](ui::Form&) {
        for (const auto& expected : pages) {
            SCOPED_TRACE("page " + std::to_string(expected.page));
            ASSERT_EQ(Page(), expected.page);
            ExpectFocusOn(*expected.focus);
            ASSERT_NE(wizard.DefaultButton(), nullptr);
            EXPECT_EQ(wizard.DefaultButton(), expected.onEnter);
            EXPECT_EQ(wizard.CancelButton(), &wizard.cancel);
            // The ready page is the last one and is left by Esc, as Enter there would press
            // install.
            if (expected.page != TZUV::ReadyPage) {
                User().PressEnter(wizard);
            }
        }
        EXPECT_TRUE(wizard.reboot.Checked());
        User().PressEscape(wizard);
    });
    EXPECT_EQ(wizard.ShowModal(), ui::ModalResult::Cancel);
    // Cancelling clears the reboot box, which was still checked just before Esc.
    EXPECT_FALSE(wizard.reboot.Checked());
}

TEST_P(WizardKeyboard, TheFocusFollowsThePagePassedOverAndTheChoicesMade) {
    // With no folder name and no prompt, the folders and install type pages are passed over, so
    // three Enters lead from the welcome page by licence and destination to the ready page.
    state.FolderName = "";
    state.WorkStationPrompt = false;
    state.LaunchProgram = "<INSTALLDIR>demo.exe";
    TZUV& wizard = Start();
    User().PressEnter(wizard);
    User().PressEnter(wizard);
    User().PressEnter(wizard);
    ASSERT_EQ(Page(), TZUV::ReadyPage);
    ExpectFocusOn(wizard.RadioButton1);
    // Going back skips the same two pages, and each page reached puts the focus on its own
    // starting control again.
    User().PressAlt(wizard, 'b');
    ASSERT_EQ(Page(), TZUV::DestinationPage);
    ExpectFocusOn(wizard.next);
    User().PressAlt(wizard, 'b');
    ASSERT_EQ(Page(), TZUV::LicencePage);
    ExpectFocusOn(wizard.Memo3);
    // A capital letter here, a small one above: both must press Back.
    User().PressAlt(wizard, 'B');
    ASSERT_EQ(Page(), TZUV::WelcomePage);
    ExpectFocusOn(wizard.next);
    User().PressAlt(wizard, 'n');
    EXPECT_EQ(Page(), TZUV::LicencePage);
}

TEST_P(WizardKeyboard, TabGoesThroughThePageThenTheButtonBarAndRoundAgain) {
    TZUV& wizard = Start();
    User().PressEnter(wizard);
    User().PressEnter(wizard);
    User().PressEnter(wizard);
    ASSERT_EQ(Page(), TZUV::FoldersPage);
    ExpectFocusOn(wizard.CheckBox1);
    // Seven presses make the full round: three more controls on the page, three buttons of the
    // bar, then CheckBox1 again. The install button is missing because it shows only on the ready
    // page.
    for (ui::Control* control : std::initializer_list<ui::Control*>{&wizard.CheckBox2, &wizard.DK, &wizard.SM,
                                                                     &wizard.cancel, &wizard.back, &wizard.next,
                                                                     &wizard.CheckBox1}) {
        User().PressTab(wizard);
        ExpectFocusOn(*control);
    }
    User().PressAlt(wizard, 'c');
    EXPECT_FALSE(wizard.Visible()) << "Alt+C is Cancel";
    EXPECT_FALSE(wizard.reboot.Checked());
}

TEST_P(WizardKeyboard, TheDialogTakesItsPathByKeyboardEnterIsOkAndEscCancel) {
    TZUV& wizard = Start();
    User().PressEnter(wizard);
    User().PressEnter(wizard);
    ASSERT_EQ(Page(), TZUV::DestinationPage);
    // The answer is laid ready before the dialog opens, since the question comes while the click
    // on browse is still running. One is enough, as the second dialog is cancelled.
    User().AnswerBox("Create New Directory for Installation [D:\\Keyed] ?", ui::ModalResult::Yes);
    int shown = 0;
    App().SetModalPlayer([&](ui::Form& form) {
        auto& dialog = static_cast<TForm3&>(form);
        ui::Control* focused = User().Focused(dialog);
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->Name(), "BitBtn1") << "OK has the focus at first";
        EXPECT_EQ(dialog.DefaultButton(), &dialog.BitBtn1);
        // Counts the dialog before comparing, so the first one types D:\Keyed and the second
        // D:\Dropped.
        User().Type(dialog.Edit1, ++shown == 1 ? "D:\\Keyed" : "D:\\Dropped");
        if (shown == 1) {
            User().PressEnter(dialog);
        } else {
            User().PressEscape(dialog);
        }
    });
    User().Click(wizard.browse);
    EXPECT_EQ(wizard.Label1.Caption(), "D:\\Keyed");
    ExpectFocusOn(wizard.browse);
    User().Click(wizard.browse);
    EXPECT_EQ(wizard.Label1.Caption(), "D:\\Keyed");
    ExpectFocusOn(wizard.browse);
    // The second dialog is expected to change nothing, so without this count the test would also
    // pass if it had never opened.
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace zuv::wizard::test

// Browse on the destination page and the Select Directory dialog: what the
// dialog starts with, how its edit box, directory list and drive selector
// follow each other, and when the choice becomes the destination.
#include <gtest/gtest.h>

#include <optional>

#include "ui/application.h"
#include "wizard_fixture.h"

namespace zuv::wizard::test {
namespace {

class WizardBrowse : public WizardTest {
protected:
    WizardBrowse() {
        ui::test::MakeDirectories(Files(), "C:\\Program Files\\Demo\\bin");
        ui::test::MakeDirectories(Files(), "C:\\Program Files\\Other");
    }
    // Starts the wizard on the destination page.
    TZUV& OnDestinationPage() {
        TZUV& wizard = Start();
        User().Click(wizard.next);
        EXPECT_EQ(Page(), TZUV::DestinationPage);
        return wizard;
    }
    // Browse, with the dialog played by play.
    void Browse(const std::function<void(TForm3&)>& play) {
        App().SetModalPlayer([&](ui::Form& form) {
            ASSERT_EQ(&form, &Form3());
            play(Form3());
        });
        User().Click(Wizard().browse);
    }
};
ZUV_ON_EVERY_BACKEND(WizardBrowse);

TEST_P(WizardBrowse, TheChoiceBecomesTheDestinationOnlyWhenChangedAndConfirmed) {
    const struct {
        const char* what;
        std::optional<std::string> typed;
        bool ok;
        std::optional<ui::ModalResult> answer;  // to the confirmation, when one is asked
        std::string destination;
    } cases[] = {
        {"unchanged", std::nullopt, true, std::nullopt, "C:\\Program Files\\Demo"},
        {"another directory, confirmed", "D:\\Apps\\Demo Two", true, ui::ModalResult::Yes, "D:\\Apps\\Demo Two"},
        {"another directory, refused", "D:\\Apps\\Demo Two", true, ui::ModalResult::No, "C:\\Program Files\\Demo"},
        {"another directory, cancelled", "D:\\Apps\\Demo Two", false, std::nullopt, "C:\\Program Files\\Demo"},
        {"another letter case", "c:\\program files\\demo", true, ui::ModalResult::Yes, "c:\\program files\\demo"},
        {"a trailing backslash, as typed", "C:\\Program Files\\Demo\\", true, ui::ModalResult::Yes,
         "C:\\Program Files\\Demo\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TZUV& wizard = OnDestinationPage();
        if (c.answer) {
            User().AnswerBox("Create New Directory for Installation [" + *c.typed + "] ?", *c.answer);
        }
        Browse([&](TForm3& dialog) {
            EXPECT_EQ(dialog.Edit1.Text(), "C:\\Program Files\\Demo");
            if (c.typed) {
                User().Type(dialog.Edit1, *c.typed);
            }
            User().Click(c.ok ? dialog.BitBtn1 : dialog.BitBtn2);
        });
        EXPECT_FALSE(Form3().Visible());
        EXPECT_EQ(wizard.Label1.Caption(), c.destination);
        wizard.Hide();
    }
}

TEST_P(WizardBrowse, TheDialogsCloseBoxCancels) {
    TZUV& wizard = OnDestinationPage();
    Browse([&](TForm3& dialog) {
        User().Type(dialog.Edit1, "C:\\Elsewhere");
        User().CloseBox(dialog);
    });
    EXPECT_EQ(wizard.Label1.Caption(), "C:\\Program Files\\Demo");
}

TEST_P(WizardBrowse, TheListOpensOnTheDestinationWhenItExistsAndFollowsTheUsersChoices) {
    Files().AddDrive('Z');
    ui::test::MakeDirectories(Files(), "Z:\\Games");
    OnDestinationPage();
    Browse([&](TForm3& dialog) {
        EXPECT_EQ(dialog.DirectoryListBox1.Directory(), "C:\\Program Files\\Demo");
        EXPECT_EQ(dialog.Edit1.Text(), "C:\\Program Files\\Demo");
        EXPECT_EQ(dialog.DriveComboBox1.Drive(), 'C');
        // Opening a directory in the list shows it in the edit box at once.
        ASSERT_EQ(dialog.DirectoryListBox1.Items().at(3).name, "bin");
        User().OpenDirectoryItem(dialog.DirectoryListBox1, 3);
        EXPECT_EQ(dialog.Edit1.Text(), "C:\\Program Files\\Demo\\bin");
        // Typing does not move the list.
        User().Type(dialog.Edit1, "C:\\Program Files\\Other");
        EXPECT_EQ(dialog.DirectoryListBox1.Directory(), "C:\\Program Files\\Demo\\bin");
        // A drive shows its root, in the list and in the edit box.
        User().ChooseDrive(dialog.DriveComboBox1, 'Z');
        EXPECT_EQ(dialog.DirectoryListBox1.Directory(), "Z:\\");
        EXPECT_EQ(dialog.Edit1.Text(), "Z:\\");
        User().Click(dialog.BitBtn2);
    });
}

TEST_P(WizardBrowse, ADestinationThatDoesNotExistLeavesTheListWhereItWas) {
    state.InstallDirName = "New App";
    OnDestinationPage();
    Browse([&](TForm3& dialog) {
        EXPECT_EQ(dialog.DirectoryListBox1.Directory(), "C:\\Setup") << "where the program was started";
        EXPECT_EQ(dialog.Edit1.Text(), "C:\\Program Files\\New App");
        User().Click(dialog.BitBtn1);
    });
    EXPECT_EQ(Wizard().Label1.Caption(), "C:\\Program Files\\New App") << "unchanged: nothing asked";
}

}  // namespace
}  // namespace zuv::wizard::test

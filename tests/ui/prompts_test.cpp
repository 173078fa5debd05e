// Message boxes, the input query and the error box of an uncaught exception,
// answered as a user would, on every backend.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "sys/exception.h"
#include "ui/button.h"

namespace zuv::ui::test {
namespace {

// Drives message boxes, input queries and handler exceptions through a shown form, with the
// replies arranged in advance. ShowMessage and InputQuery return only once there is an answer, so
// a test registers the reply through User() before it makes the call or click that raises the
// prompt. One test installs a callback on the application instead, and the cursor test raises no
// prompt at all.
class PromptsTest : public BackendTest {
protected:
    PromptsTest() : window(App(), "Prompts") {
        App().SetTitle("ZUV - Setup");
        window.SetCaption("Prompts");
        window.Show();
    }
    Form window;
};
ZUV_ON_EVERY_BACKEND(PromptsTest);

TEST_P(PromptsTest, EachKindOfBoxReturnsTheButtonPressed) {
    const struct {
        MessageKind kind;
        std::string text;
        ModalResult answer;
    } cases[] = {
        {MessageKind::Notice, "Error Expanding Files!!", ModalResult::Ok},
        {MessageKind::Confirmation, "File Already Exists (readme.txt). Overwrite?", ModalResult::Yes},
        {MessageKind::Confirmation, "Create New Directory for Installation [D:\\Apps] ?", ModalResult::No},
        {MessageKind::Warning, "Abort Setup Process ?", ModalResult::Abort},
        {MessageKind::Warning, "Abort Setup Process ?", ModalResult::No},
        {MessageKind::Error, "Unable to locate \"disk.002\" on this segment!\n\rCorrect and then press OK, or Cancel to abort",
         ModalResult::Cancel},
        {MessageKind::Error, "Incorrect segmented mounted!", ModalResult::Ok},
    };
    for (const auto& c : cases) {
        // The first 20 characters are enough to pick out the box: for the overwrite question that
        // is "File Already Exists ", and for the segment error the key stops well before the line
        // break in its text.
        User().AnswerBox(c.text.substr(0, 20), c.answer);
        EXPECT_EQ(App().ShowMessage(c.text, c.kind), c.answer) << c.text;
    }
}

TEST_P(PromptsTest, TheInputQueryReturnsTheTypedTextOnOkAndKeepsItOnCancel) {
    std::string text = "a:\\";
    User().AnswerQuery("Directory Path:", "D:\\disks");
    EXPECT_TRUE(App().InputQuery("Mount Segment #2", "Directory Path:", text));
    EXPECT_EQ(text, "D:\\disks");
    // This reply is keyed by the query's title, where the one above used its label. The nullopt
    // stands for Cancel.
    User().AnswerQuery("Mount Segment #3", std::nullopt);
    EXPECT_FALSE(App().InputQuery("Mount Segment #3", "Directory Path:", text));
    // The text still holds what the first query typed, not the initial "a:\", because the
    // cancelled query wrote nothing.
    EXPECT_EQ(text, "D:\\disks");
}

TEST_P(PromptsTest, AnExceptionOutOfAHandlerIsShownInAnErrorBoxAndTheProgramGoesOn) {
    Button install(window, "install");
    install.SetCaption("&Install");
    install.SetBounds(10, 10, 80, 25);
    int clicks = 0;
    install.OnClick = [&] {
        // The count goes up before the throw, so the failing click is counted too and only the
        // first one throws.
        if (++clicks == 1) {
            throw sys::EFCreateError("Cannot create file C:\\Program Files\\Demo\\uninstall.cfg");
        }
    };
    User().AnswerBox("Cannot create file C:\\Program Files\\Demo\\uninstall.cfg", ModalResult::Ok);
    User().Click(install);
    // No reply is registered for this click because the handler now returns normally. The count
    // reaches 2 only if the button still works after the exception.
    User().Click(install);
    EXPECT_EQ(clicks, 2);
}

TEST_P(PromptsTest, AnAnswererTakesEveryQuestionInTheUsersPlace) {
    std::vector<std::string> asked;
    // The callback keeps a reference to the list, which therefore has to outlive the prompts
    // below.
    App().SetPromptAnswerer(
        [&](const MessageBoxSpec& box) {
            asked.push_back(box.text);
            return DefaultAnswer(box.kind);
        },
        true);
    EXPECT_EQ(App().ShowMessage("Error Expanding Files!!", MessageKind::Notice), ModalResult::Ok);
    EXPECT_EQ(App().ShowMessage("File Already Exists (a.txt). Overwrite?", MessageKind::Confirmation), ModalResult::No);
    EXPECT_EQ(App().ShowMessage("Abort Setup Process ?", MessageKind::Warning), ModalResult::No);
    EXPECT_EQ(App().ShowMessage("Unable to locate \"disk.002\"", MessageKind::Error), ModalResult::Cancel);
    std::string text = "a:\\";
    // An input query under the answerer counts as cancelled: it returns false, leaves the text
    // alone and adds nothing to the list of boxes asked.
    EXPECT_FALSE(App().InputQuery("Mount Segment #2", "Directory Path:", text));
    EXPECT_EQ(text, "a:\\");
    // DispatchEvent catches what the handler throws and turns it into an error box, which becomes
    // the fifth and last entry in the list.
    App().DispatchEvent([] { throw sys::EFCreateError("Cannot create file C:\\x"); });
    EXPECT_EQ(asked, (std::vector<std::string>{"Error Expanding Files!!", "File Already Exists (a.txt). Overwrite?",
                                               "Abort Setup Process ?", "Unable to locate \"disk.002\"",
                                               "Cannot create file C:\\x"}));
    // Nothing reached the window system: no box was shown to anybody.
    EXPECT_TRUE(User().Problems().empty());
}

TEST_P(PromptsTest, TheScreenCursorIsTheOneLastSet) {
    EXPECT_EQ(App().GetCursor(), Cursor::Default);
    App().SetCursor(Cursor::Wait);
    EXPECT_EQ(App().GetCursor(), Cursor::Wait);
    App().SetCursor(Cursor::Default);
    EXPECT_EQ(App().GetCursor(), Cursor::Default);
}

}  // namespace
}  // namespace zuv::ui::test

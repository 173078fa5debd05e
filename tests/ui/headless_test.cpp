// What only the headless backend does: its script of answers and how it
// fails, its virtual clock, and its fixed text model.
#include <gtest/gtest.h>

#include "sys/memory/memory_system.h"
#include "ui/application.h"
#include "ui/button.h"
#include "ui/form.h"
#include "ui/headless/headless_backend.h"
#include "ui/headless/text_model.h"
#include "ui/timer.h"

namespace zuv::ui::headless {
namespace {

// Builds a new backend, file system and application for each test, so scripts, failures and the
// clock never carry over. The application comes last because it is constructed from the other two.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    sys::MemorySystem files;
    Application app{backend, files};
};

TEST_F(HeadlessTest, ABoxNobodyScriptedFailsAndNamesItsText) {
    try {
        app.ShowMessage("Please Insert Disk #2 into Floppy Drive.", MessageKind::Notice);
        // Reached only if ShowMessage returns, which would mean that the box was answered without
        // a script.
        FAIL() << "the box was answered";
    } catch (const ScriptFailure& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "a message box nobody scripted: \"Please Insert Disk #2 into Floppy Drive.\"");
    }
    // The failure is recorded in the backend as well as thrown, so it stays visible even if
    // something catches the exception.
    EXPECT_EQ(backend.Failures().size(), 1u);
}

TEST_F(HeadlessTest, AnAnswerThatIsNotAButtonOfTheBoxFails) {
    // An answer is found by a part of the box's text. This one matches the box below, so the test
    // fails on the button and not on a missing answer.
    backend.Script().Answer("Abort Setup", ModalResult::Yes);
    EXPECT_THROW(app.ShowMessage("Abort Setup Process ?", MessageKind::Warning), ScriptFailure);
    ASSERT_EQ(backend.Failures().size(), 1u);
    EXPECT_EQ(backend.Failures()[0], "the message box \"Abort Setup Process ?\" has no button Yes");
}

TEST_F(HeadlessTest, AnswersAreUsedOnceInOrderUnlessTheyStandForEveryBox) {
    // The two answers for the same text are used up in turn: No goes to the box for (a) and Yes to
    // the one for (b). The lasting answer serves disks #2 and #3 in between without disturbing
    // that order.
    backend.Script().Answer("Overwrite?", ModalResult::No);
    backend.Script().Answer("Overwrite?", ModalResult::Yes);
    backend.Script().AnswerAlways("Insert Disk", ModalResult::Ok);
    backend.Script().Answer("never shown", ModalResult::Ok);
    EXPECT_EQ(app.ShowMessage("File Already Exists (a). Overwrite?", MessageKind::Confirmation), ModalResult::No);
    EXPECT_EQ(app.ShowMessage("Please Insert Disk #2", MessageKind::Notice), ModalResult::Ok);
    EXPECT_EQ(app.ShowMessage("File Already Exists (b). Overwrite?", MessageKind::Confirmation), ModalResult::Yes);
    EXPECT_EQ(app.ShowMessage("Please Insert Disk #3", MessageKind::Notice), ModalResult::Ok);
    ASSERT_EQ(backend.Script().Shown().size(), 4u);
    // Boxes are listed in the order shown, so index 2 is the third one.
    EXPECT_EQ(backend.Script().Shown()[2].text, "File Already Exists (b). Overwrite?");
    // Only the answer that met no box is left over. The lasting one has been used and is not
    // reported.
    EXPECT_EQ(backend.Script().Unused(), std::vector<std::string>{"message box answer OK for \"never shown\""});
}

TEST_F(HeadlessTest, AnErrorBoxOfAnExceptionCarriesTheErrorIcon) {
    backend.Script().Answer("boom", ModalResult::Ok);
    // DispatchEvent catches the exception and shows its message in a box. The kind stays Notice,
    // so the error icon has to be set apart from the kind.
    app.DispatchEvent([] { throw std::runtime_error("boom"); });
    ASSERT_EQ(backend.Script().Shown().size(), 1u);
    EXPECT_EQ(backend.Script().Shown()[0].icon, BoxIcon::Error);
    EXPECT_EQ(backend.Script().Shown()[0].kind, MessageKind::Notice);
}

TEST_F(HeadlessTest, AScriptFailureInsideAHandlerIsNotTurnedIntoAnErrorBox) {
    EXPECT_THROW(app.DispatchEvent([&] { app.ShowMessage("unexpected", MessageKind::Notice); }), ScriptFailure);
    // Had the failure been turned into an error box, nobody would have scripted that box either,
    // and a second failure would be recorded.
    EXPECT_EQ(backend.Failures().size(), 1u);
}

TEST_F(HeadlessTest, AModalWindowNobodyClosesFails) {
    Form form(app, "TUnzip");
    form.SetCaption("Preparing ZUV Setup");
    // With no timer and no posted action nothing could ever close the window, so ShowModal throws
    // instead of waiting forever. The checks below show that the form is hidden and no longer
    // modal once the exception has left it.
    EXPECT_THROW(form.ShowModal(), ScriptFailure);
    ASSERT_EQ(backend.Failures().size(), 1u);
    EXPECT_EQ(backend.Failures()[0],
              "the modal window \"Preparing ZUV Setup\" waits for input that nobody scripted");
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
}

TEST_F(HeadlessTest, AModalWindowRunsOnItsTimersAndPostedUserActions) {
    Form form(app, "TUnzip");
    Timer timer(form, "Timer1");
    // Kept off until OnShow, so that the timer's wait starts when the window appears.
    timer.SetEnabled(false);
    Button abort(form, "abort");
    abort.SetModalResult(ModalResult::Abort);
    std::vector<std::string> events;
    form.OnShow = [&] { timer.SetEnabled(true); };
    timer.OnTimer = [&] {
        // Makes the timer fire once. If it stayed on, a second firing could add another event.
        timer.SetEnabled(false);
        events.push_back("timer at " + std::to_string(backend.Now()));
        // The posted action runs after this handler has returned. Clicking the button passes its
        // modal result to the form, which ends ShowModal with Abort.
        backend.PostUserAction([&] {
            events.push_back("click");
            abort.Click();
        });
    };
    EXPECT_EQ(form.ShowModal(), ModalResult::Abort);
    // The test sets no interval, so the 1000 comes from the timer's default, counted on the
    // virtual clock without real waiting.
    EXPECT_EQ(events, (std::vector<std::string>{"timer at 1000", "click"}));
}

TEST_F(HeadlessTest, FiringATimerThatDoesNotRunFails) {
    Form form(app, "Main");
    Timer timer(form, "Timer1");
    timer.SetEnabled(false);
    EXPECT_THROW(backend.FireTimer(timer), ScriptFailure);
    timer.SetEnabled(true);
    int fired = 0;
    timer.OnTimer = [&] { ++fired; };
    // One call runs the handler once, and the failure count below still holds only the refused
    // attempt from before.
    backend.FireTimer(timer);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(backend.Failures().size(), 1u);
}

TEST(TextModel, WrapsAtTheLastSpaceThatFitsAndBreaksLongWords) {
    const struct {
        std::string line;
        int columns;
        int rows;
    } cases[] = {
        {"", 10, 1},
        {"0123456789", 10, 1},
        {"0123456789a", 10, 2},
        {"aaaa bbbb cccc", 10, 2},
        {"aaaa bbbbb cccc", 10, 2},    // the space after "bbbbb" hangs past the row
        {"aaaaaaaaaaaaaaaaaaaaaaaaa", 10, 3},
        {"aaaa            ", 10, 1},   // trailing spaces never make a row
        {"a b c d e f g h i j k l", 4, 6},
    };
    // In 4 columns "a b" fits but "a b c" needs 5, so twelve letters make six rows. A word of 25
    // letters in 10 columns is cut into 10, 10 and 5, and an empty line still takes one row.
    for (const auto& c : cases) {
        EXPECT_EQ(WrappedRows(c.line, c.columns), c.rows) << '"' << c.line << "\" in " << c.columns;
    }
    const Font font{"Courier New", 20, colors::Black};
    // A wrap width of 0 turns wrapping off. The width is that of the longest line, here the three
    // letters of "abc", and CR LF counts as one line end.
    EXPECT_EQ(MeasureText(font, "abc\r\nde", 0), (Size{3 * CharWidth(font), 2 * LineHeight(font)}));
    // An empty text has no width but keeps the height of one line.
    EXPECT_EQ(MeasureText(font, "", 0), (Size{0, LineHeight(font)}));
    EXPECT_EQ(MeasureText(font, "aaaa bbbb cccc", 10 * CharWidth(font)).height, 2 * LineHeight(font));
}

}  // namespace
}  // namespace zuv::ui::headless

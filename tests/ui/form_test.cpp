// Forms on every backend: modal shows and their results, closing, release,
// the frame around the client area, centring, maximizing, and Enter and Esc.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "ui/button.h"
#include "ui/gradient_fill.h"
#include "ui/timer.h"

namespace zuv::ui::test {
namespace {

class FormTest : public BackendTest {};
ZUV_ON_EVERY_BACKEND(FormTest);

// A dialog with OK and Cancel, as the Select Directory dialog has them.
struct Dialog {
    // The members below exist before this body runs, so it can set up the buttons at once. OK is
    // the default button and Cancel the cancel button, which the Enter and Esc test depends on.
    explicit Dialog(Application& app) : form(app, "Dialog") {
        form.SetCaption("Dialog");
        form.SetBorderStyle(BorderStyle::Dialog);
        form.SetClientSize(240, 100);
        form.SetPosition(FormPosition::ScreenCenter);
        ok.SetCaption("&OK");
        ok.SetBounds(20, 60, 80, 25);
        ok.SetModalResult(ModalResult::Ok);
        ok.SetDefault(true);
        cancel.SetCaption("&Cancel");
        cancel.SetBounds(120, 60, 80, 25);
        cancel.SetModalResult(ModalResult::Cancel);
        cancel.SetCancel(true);
    }
    // Must stay ahead of the buttons, which take it as their parent when they are constructed;
    // destruction then runs the other way round.
    Form form;
    Button ok{form, "ok"};
    Button cancel{form, "cancel"};
};

// A visible form for the dialogs to be modal over; the first test checks that it is disabled and
// enabled again.
struct MainWindow {
    explicit MainWindow(Application& app) : form(app, "Main") {
        form.SetCaption("Main");
        form.SetBounds(10, 10, 300, 200);
        form.Show();
    }
    Form form;
};

TEST_P(FormTest, ButtonsEndAModalShowWithTheirResultWhileTheOwnerIsDisabled) {
    MainWindow main(App());
    Dialog dialog(App());
    Button* pressed = nullptr;
    // The player acts as the user during ShowModal, which would otherwise wait for input. It reads
    // pressed when it runs, so one player serves both rounds of the loop.
    App().SetModalPlayer([&](Form& form) {
        EXPECT_EQ(&form, &dialog.form);
        EXPECT_TRUE(form.Visible());
        EXPECT_TRUE(form.Modal());
        EXPECT_FALSE(main.form.Enabled());
        User().Click(*pressed);
    });
    // Shows the same dialog twice, which also checks that a modal show leaves nothing behind that
    // blocks the next one.
    for (auto [button, result] : {std::pair{&dialog.ok, ModalResult::Ok}, {&dialog.cancel, ModalResult::Cancel}}) {
        pressed = button;
        EXPECT_EQ(dialog.form.ShowModal(), result);
        EXPECT_FALSE(dialog.form.Visible());
        EXPECT_FALSE(dialog.form.Modal());
        EXPECT_TRUE(main.form.Enabled());
    }
}

TEST_P(FormTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    MainWindow main(App());
    Dialog dialog(App());
    bool enter = true;
    // enter is captured by reference, so changing it between the two shows switches the key.
    App().SetModalPlayer([&](Form& form) { enter ? User().PressEnter(form) : User().PressEscape(form); });
    EXPECT_EQ(dialog.form.ShowModal(), ModalResult::Ok);
    enter = false;
    EXPECT_EQ(dialog.form.ShowModal(), ModalResult::Cancel);
}

TEST_P(FormTest, TheCloseBoxEndsAModalShowWithCancelAndRunsOnClose) {
    MainWindow main(App());
    Dialog dialog(App());
    int closes = 0;
    // The action arrives as Hide, the default, and the handler leaves it so; the close then goes
    // ahead.
    dialog.form.OnClose = [&](CloseAction& action) {
        EXPECT_EQ(action, CloseAction::Hide);
        ++closes;
    };
    App().SetModalPlayer([&](Form& form) { User().CloseBox(form); });
    EXPECT_EQ(dialog.form.ShowModal(), ModalResult::Cancel);
    EXPECT_EQ(closes, 1);
}

// The player's click leads to the first OnClose, which answers None, so ShowModal keeps running.
// The timer clicks OK again 20 ms later, and the second OnClose answers Free, which ends the show
// with Ok and marks the form for release.
TEST_P(FormTest, OnCloseCanRefuseTheCloseOrReleaseTheForm) {
    MainWindow main(App());
    Dialog dialog(App());
    // The first OK is refused; a timer presses it again.
    Timer again(dialog.form, "again");
    again.SetEnabled(false);
    again.SetInterval(20);
    again.OnTimer = [&] {
        // Switched off before the click, so the timer presses OK just once more.
        again.SetEnabled(false);
        User().Click(dialog.ok);
    };
    int closes = 0;
    dialog.form.OnClose = [&](CloseAction& action) {
        if (++closes == 1) {
            action = CloseAction::None;
            again.SetEnabled(true);
        } else {
            action = CloseAction::Free;
        }
    };
    App().SetModalPlayer([&](Form&) { User().Click(dialog.ok); });
    EXPECT_EQ(dialog.form.ShowModal(), ModalResult::Ok);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(dialog.form.ReleasePending());
}

TEST_P(FormTest, AReleasedFormIsDestroyedBetweenMessagesNotDuringItsClose) {
    // The destructor reports through a reference to a local of the test, because the flag has to
    // be readable after the form is gone.
    struct Tracked : Form {
        Tracked(Application& app, bool& destroyed) : Form(app, "Tracked"), destroyed_(destroyed) {
            OnClose = [](CloseAction& action) { action = CloseAction::Free; };
        }
        ~Tracked() override { destroyed_ = true; }
        bool& destroyed_;
    };
    // The first form created becomes the main form, so this one takes that role and Tracked is an
    // ordinary form.
    App().CreateForm<Form>("Main").Show();
    bool destroyed = false;
    Tracked& tracked = App().CreateForm<Tracked>(destroyed);
    tracked.Show();
    tracked.Close();
    EXPECT_FALSE(tracked.Visible());
    // Handling messages does not destroy the form yet; that takes the separate call to
    // DestroyReleasedForms. After that call the reference tracked dangles, so just the flag is
    // read.
    App().ProcessMessages();
    EXPECT_FALSE(destroyed);
    App().DestroyReleasedForms();
    EXPECT_TRUE(destroyed);
}

TEST_P(FormTest, ClosingTheMainFormEndsTheRun) {
    Form& main = App().CreateForm<Form>("Main");
    main.SetCaption("Main");
    bool created = false;
    Form& second = App().CreateForm<Form>("Second");
    second.OnCreate = [&] { created = true; };  // too late: OnCreate ran inside CreateForm
    EXPECT_FALSE(created);
    EXPECT_EQ(App().MainForm(), &main);
    Timer closer(main, "closer");
    // Without this timer nothing would close the main form, and Run would not return.
    closer.SetInterval(20);
    closer.OnTimer = [&] { main.Close(); };
    int shows = 0;
    bool closed = false;
    // Set before Run because Run itself shows the main form: the test never calls Show, yet
    // expects one OnShow.
    main.OnShow = [&] { ++shows; };
    main.OnClose = [&](CloseAction&) { closed = true; };
    App().Run();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(App().Terminated());
}

TEST_P(FormTest, OnShowRunsBeforeTheFormAppearsAndACentredFormIsCentred) {
    Dialog dialog(App());
    // Starts as true so that the test also fails when OnShow does not run at all.
    bool visibleInOnShow = true;
    dialog.form.OnShow = [&] { visibleInOnShow = dialog.form.Visible(); };
    dialog.form.Show();
    EXPECT_FALSE(visibleInOnShow);
    const Size screen = App().ScreenSize();
    // Centring uses the window's outer size, frame included. On a screen 800 wide, a form 246 wide
    // would stand at (800 - 246) / 2 = 277.
    EXPECT_EQ(dialog.form.Left(), (screen.width - dialog.form.Width()) / 2);
    EXPECT_EQ(dialog.form.Top(), (screen.height - dialog.form.Height()) / 2);
}

TEST_P(FormTest, TheClientAreaKeepsItsSizeWhateverTheFrame) {
    Form form(App(), "Form");
    form.SetClientSize(433, 263);
    // None comes last on purpose: the form then has no frame height, so the window height of 120
    // set after the loop is the client height too.
    for (BorderStyle style : {BorderStyle::ToolWindow, BorderStyle::Dialog, BorderStyle::None}) {
        form.SetBorderStyle(style);
        EXPECT_EQ(form.ClientWidth(), 433);
        EXPECT_EQ(form.ClientHeight(), 263);
        const Size frame = App().GetBackend().FrameSize(form);
        EXPECT_EQ(form.Width(), 433 + frame.width);
        EXPECT_EQ(form.Height(), 263 + frame.height);
        EXPECT_EQ(frame.height > 0, style != BorderStyle::None);
    }
    form.SetHeight(120);  // a window height, frame included
    EXPECT_EQ(form.ClientHeight(), 120);
}

TEST_P(FormTest, AMaximizedFormCoversTheScreenAndClientAlignedControlsFollow) {
    Form form(App(), "Backdrop");
    form.SetBorderStyle(BorderStyle::None);
    form.SetClientSize(200, 100);
    GradientFill fill(form, "MainScreen");
    fill.SetAlign(Align::Client);
    std::vector<Size> resizes;
    // Records the size of fill, not of the form, at the moment OnResize runs. The last entry
    // equals the screen only if alignment came first.
    form.OnResize = [&] { resizes.push_back({fill.Width(), fill.Height()}); };
    form.SetWindowState(WindowState::Maximized);
    form.Show();
    const Size screen = App().ScreenSize();
    EXPECT_EQ(form.Bounds(), (Rect{0, 0, screen.width, screen.height}));
    // An ASSERT, since back() on an empty vector is undefined and the test must stop here.
    ASSERT_FALSE(resizes.empty());
    EXPECT_EQ(resizes.back(), screen);  // aligned before OnResize runs
    EXPECT_EQ(fill.Bounds(), (Rect{0, 0, screen.width, screen.height}));
}

TEST_P(FormTest, ShowingAVisibleFormModallyIsRefused) {
    // No modal player is set, since ShowModal is expected to throw rather than wait for a user.
    Dialog dialog(App());
    dialog.form.Show();
    EXPECT_THROW(dialog.form.ShowModal(), EInvalidOperation);
}

}  // namespace
}  // namespace zuv::ui::test

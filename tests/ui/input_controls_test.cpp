// Check boxes, radio groups, edits and buttons on every backend: what a
// user's click or typing does to their state and which events it runs.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/panel.h"
#include "ui/picture_view.h"

namespace zuv::ui::test {
namespace {

class InputControlsTest : public BackendTest {};
ZUV_ON_EVERY_BACKEND(InputControlsTest);

// Shows the form before a test adds its controls, so they are created on a window that is already
// visible. Controls declared after it in a test are destroyed before it.
struct Window {
    explicit Window(Application& app) : form(app, "Input") {
        form.SetCaption("Input");
        form.SetClientSize(400, 300);
        form.Show();
    }
    Form form;
};

TEST_P(InputControlsTest, RadioButtonsOfOneParentExcludeEachOther) {
    Window window(App());
    Panel first(window.form, "first");
    first.SetBounds(0, 0, 200, 150);
    Panel second(window.form, "second");
    second.SetBounds(200, 0, 200, 150);
    RadioButton a(first, "a"), b(first, "b"), c(first, "c");
    RadioButton x(second, "x"), y(second, "y");
    int row = 0;
    for (RadioButton* radio : {&a, &b, &c, &x, &y}) {
        radio->SetCaption(radio->Name());
        // The row restarts after three buttons: a, b and c sit at 10, 40 and 70, then x and y at
        // 10 and 40 of the second panel. No button covers another, so a click meets the one it is
        // meant for.
        radio->SetBounds(10, 10 + 30 * (row++ % 3), 150, 20);
    }
    int bClicks = 0;
    b.OnClick = [&] { ++bClicks; };

    // One button is checked in each group, so the click on b has something to clear in its own
    // panel and something to leave alone in the other.
    a.SetChecked(true);
    x.SetChecked(true);
    User().Click(b);
    EXPECT_EQ(bClicks, 1);
    EXPECT_FALSE(a.Checked());
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(c.Checked());
    EXPECT_TRUE(x.Checked()) << "another parent is another group";

    c.SetChecked(true);  // as a program sets it: no click event
    EXPECT_FALSE(b.Checked());
    EXPECT_EQ(bClicks, 1);
    User().Click(y);
    EXPECT_FALSE(x.Checked());
    EXPECT_TRUE(c.Checked());

    // Unchecking a button does not check another in its place: a group may have none checked.
    c.SetChecked(false);
    EXPECT_FALSE(a.Checked() || b.Checked() || c.Checked());
}

TEST_P(InputControlsTest, ACheckBoxClickTogglesItAndRunsOnClick) {
    Window window(App());
    CheckBox box(window.form, "CheckBox1");
    box.SetCaption("Add Folder to Start Menu");
    box.SetBounds(10, 10, 200, 20);
    std::vector<bool> seen;
    // Notes the state at the moment of the event, which shows that the box has already changed
    // when OnClick runs.
    box.OnClick = [&] { seen.push_back(box.Checked()); };
    User().Click(box);
    User().Click(box);
    box.SetChecked(true);
    // Two clicks give true and then false. The third change was made by SetChecked and must not
    // appear here, though the box ends up checked.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(box.Checked());
}

TEST_P(InputControlsTest, TypingChangesAnEditsTextAndRunsOnChange) {
    Window window(App());
    Edit edit(window.form, "Edit1");
    edit.SetBounds(10, 10, 200, 22);
    edit.SetText("C:\\Program Files");
    std::vector<std::string> changes;
    edit.OnChange = [&] { changes.push_back(edit.Text()); };
    User().Type(edit, "D:\\Games & Tools");
    EXPECT_EQ(edit.Text(), "D:\\Games & Tools");
    // How often OnChange runs during typing is left open. Only the last call must find the
    // complete text.
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), "D:\\Games & Tools");
    // Setting the text from the program does run OnChange, unlike SetChecked, which runs no
    // OnClick.
    edit.SetText("E:\\");
    EXPECT_EQ(changes.back(), "E:\\");
}

TEST_P(InputControlsTest, HiddenOrDisabledButtonsTakeNoEnterAndAFlatButtonClicksLikeAnyOther) {
    Window window(App());
    Button install(window.form, "install");
    install.SetCaption("&Install");
    install.SetBounds(10, 10, 80, 25);
    install.SetDefault(true);
    install.Hide();
    Button next(window.form, "next");
    next.SetCaption("&Next");
    next.SetBounds(100, 10, 80, 25);
    next.SetFlat(true);
    next.SetGlyph(StockGlyph::ArrowRight);
    next.SetDefault(true);
    next.SetEnabled(false);
    // Both buttons are marked as default, but one is hidden and the other disabled, so the form
    // has no default button and Enter would press neither.
    EXPECT_EQ(window.form.DefaultButton(), nullptr);
    // Enabling is enough: the default mark was kept while the button was disabled.
    next.SetEnabled(true);
    EXPECT_EQ(window.form.DefaultButton(), &next);
    int clicks = 0;
    next.OnClick = [&] { ++clicks; };
    User().Click(next);
    User().PressEnter(window.form);
    // One click comes from the mouse and one from Enter.
    EXPECT_EQ(clicks, 2);
}

TEST_P(InputControlsTest, AClickOnTheFormAndADoubleClickOnAPictureRunTheirEvents) {
    Window window(App());
    PictureView picture(window.form, "Image1");
    // Lies away from the middle of the 400 by 300 form, at 200,150, where the Win32 harness
    // clicks, so the click on the form does not hit the picture.
    picture.SetBounds(300, 8, 32, 32);
    picture.LoadStockIcon(StockIcon::Application);
    std::vector<std::string> events;
    window.form.OnClick = [&] { events.push_back("FormClick"); };
    picture.OnDblClick = [&] { events.push_back("Image1DblClick"); };
    User().Click(window.form);
    User().DoubleClick(picture);
    // The double click must not reach the form as well, or a second FormClick would be listed.
    EXPECT_EQ(events, (std::vector<std::string>{"FormClick", "Image1DblClick"}));
}

}  // namespace
}  // namespace zuv::ui::test

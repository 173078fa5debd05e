// Check lists, page containers and progress bars on every backend.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "ui/check_list_box.h"
#include "ui/label.h"
#include "ui/page_container.h"
#include "ui/progress_bar.h"

namespace zuv::ui::test {
namespace {

class ListsTest : public BackendTest {
protected:
    ListsTest() : window(App(), "Lists") {
        window.SetCaption("Lists");
        window.SetClientSize(433, 263);
        window.Show();
    }
    Form window;
};
ZUV_ON_EVERY_BACKEND(ListsTest);

TEST_P(ListsTest, CheckListItemsKeepACheckEachThatTheUserToggles) {
    CheckListBox list(window, "DK");
    list.SetBounds(10, 10, 200, 120);
    // The name "Demo" occurs twice on purpose of the check below: equal names stay separate items,
    // told apart by their index alone.
    for (const char* name : {"Demo", "Readme", "Demo"}) {
        list.AddItem(name);
    }
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"Demo", "Readme", "Demo"}));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_FALSE(list.Checked(i));
        // Checks every item first, so that a toggle which touched more than its own item would
        // show.
        list.SetChecked(i, true);
    }
    int clicks = 0;
    list.OnClickCheck = [&] { ++clicks; };
    User().ToggleItem(list, 1);
    // One toggle by the user runs OnClickCheck once, and only item 1 loses its check. Item 2 keeps
    // its own even though it shares its name with item 0.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(list.Checked(0));
    EXPECT_FALSE(list.Checked(1));
    EXPECT_TRUE(list.Checked(2));
    User().ToggleItem(list, 1);
    EXPECT_TRUE(list.Checked(1));

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.AddItem("Uninstall"), 0);
    // Item 0 was checked before Clear. The new item gets the same index but must not inherit that
    // check.
    EXPECT_FALSE(list.Checked(0));
}

TEST_P(ListsTest, ChangingThePageShowsItAloneAndRunsOnPageChangedOncePerChange) {
    PageContainer notebook(window, "Notebook1");
    notebook.SetBounds(0, 0, 433, 225);
    // Pages join the notebook in the order they are built, which gives them the indexes 0, 1 and
    // 2. The first is shown without being chosen, and a page fills its container.
    Page page1(notebook, "page1"), page2(notebook, "Page2"), page3(notebook, "Page3");
    Label onSecond(page2, "title");
    onSecond.SetCaption("Second page");
    EXPECT_EQ(notebook.PageCount(), 3);
    EXPECT_EQ(notebook.PageIndex(), 0);
    EXPECT_EQ(page3.Index(), 2);
    EXPECT_EQ(page2.Caption(), "Page2");
    EXPECT_EQ(page2.Bounds(), (Rect{0, 0, 433, 225}));

    std::vector<int> changes;
    notebook.OnPageChanged = [&] { changes.push_back(notebook.PageIndex()); };
    notebook.SetPageIndex(1);
    // Choosing the current page again changes nothing and runs no event. The same goes for 7 and
    // -1, which lie outside the range 0 to 2, so the list holds a single entry.
    notebook.SetPageIndex(1);
    notebook.SetPageIndex(7);
    notebook.SetPageIndex(-1);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_TRUE(page2.Showing());
    // A control on a page is showing only while its page is, so the label appears and disappears
    // with Page2.
    EXPECT_TRUE(onSecond.Showing());
    EXPECT_FALSE(page1.Showing());
    notebook.SetPageIndex(2);
    notebook.SetPageIndex(0);
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 0}));
    EXPECT_FALSE(onSecond.Showing());
    EXPECT_TRUE(page1.Showing());
}

TEST_P(ListsTest, AProgressBarKeepsItsPositionWithinItsRange) {
    ProgressBar bar(window, "ProgressBar2");
    bar.SetBounds(6, 86, 367, 15);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    bar.SetMax(2);
    bar.SetPosition(1);
    bar.StepBy(1);
    EXPECT_EQ(bar.Position(), 2);
    // The position already stands at the maximum of 2, so another step leaves it there instead of
    // reaching 3.
    bar.StepBy(1);
    EXPECT_EQ(bar.Position(), 2);
    bar.SetMax(11);
    bar.SetPosition(0);
    bar.StepBy(5);
    EXPECT_EQ(bar.Position(), 5);
    // A value below the minimum is raised to it, here from -3 to 0.
    bar.SetPosition(-3);
    EXPECT_EQ(bar.Position(), 0);
    bar.SetMax(3);
    EXPECT_EQ(bar.Position(), 0);
}

}  // namespace
}  // namespace zuv::ui::test

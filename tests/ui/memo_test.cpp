// Memos: lines from text and files, and the number of lines shown after
// wrapping, on every backend.
#include <gtest/gtest.h>

#include "harness/fixtures.h"
#include "harness/harness.h"
#include "sys/exception.h"
#include "ui/memo.h"

namespace zuv::ui::test {
namespace {

// A line end closes a line and does not open another, so "one\r\n" is one line and "one\r\n\r\n"
// adds one empty line. Only CR followed by LF counts as a single end: in "one\n\rtwo" there are
// two, with an empty line between them. The case with a NUL gives its length of 7, since the
// string would otherwise stop at the NUL before SplitLines saw it.
TEST(SplitLines, EndsLinesAtCrLfCrOrLfAndTheTextAtANul) {
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo\rthree\r\n", {"one", "two", "three"}},
        {"one\r\n\r\n", {"one", ""}},
        {"one\n\rtwo", {"one", "", "two"}},
        {std::string("one\0two", 7), {"one"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
    }
}

class MemoTest : public BackendTest {
protected:
    MemoTest() : window(App(), "Memos") {
        window.SetCaption("Memos");
        window.SetClientSize(500, 400);
        window.Show();
    }
    Form window;
};
ZUV_ON_EVERY_BACKEND(MemoTest);

TEST_P(MemoTest, CountsTheLinesAsDisplayedAfterWrappingLeavingOutTheLastEmptyOne) {
    // A fixed-pitch font and a width of about 25 characters: two words of
    // ten fit on a row, three never do, whatever the exact margins.
    const Font font{"Courier New", 13, colors::Black};
    // Every character of this font is equally wide, so a tenth of ten digits is the width of one.
    const int charWidth = App().GetBackend().MeasureText(font, "0123456789", 0).width / 10;
    const std::string words2 = "aaaaaaaaaa bbbbbbbbbb";
    const std::string words5 = words2 + " cccccccccc dddddddddd eeeeeeeeee";
    const std::string words6 = words5 + " ffffffffff";
    const struct {
        std::vector<std::string> lines;
        int wrapped;  // rows with word wrap
    } cases[] = {
        {{}, 0},
        {{""}, 1},
        {{"short"}, 1},
        {{"short", ""}, 2},
        {{words2}, 1},
        {{words5}, 3},
        {{words6, "x", words2}, 5},
        {{std::string(30, 'w')}, 2},
    };
    for (ScrollBars bars : {ScrollBars::None, ScrollBars::Vertical}) {
        Memo memo(window, "Memo3");
        memo.SetFont(font);
        memo.SetScrollBars(bars);
        // Widens the memo by the room set aside for the scroll bar, so the same expected rows
        // serve with and without one.
        const int scrollBar = bars == ScrollBars::Vertical ? 17 : 0;
        memo.SetBounds(10, 10, 25 * charWidth + 12 + scrollBar, 200);
        for (const auto& c : cases) {
            memo.SetLines(c.lines);
            // Two words take 21 characters and fit in 25, three take 32 and do not. Five words
            // therefore fill 2 + 2 + 1, or three rows, and six words, "x" and two words make 3 + 1
            // + 1 = 5. The 30 letters without a space are cut into two rows. An empty string in
            // the list counts as a row of its own.
            EXPECT_EQ(memo.DisplayedLineCount(), c.wrapped) << ::testing::PrintToString(c.lines);
        }
        memo.SetWordWrap(false);
        memo.SetLines({words6, "x", words2});
        // Without wrapping a line is one row however long it is, so three lines count as three.
        EXPECT_EQ(memo.DisplayedLineCount(), 3);
    }
}

TEST_P(MemoTest, LoadsATextFileOneLinePerTextLine) {
    const std::string folder = AddFixtures(Files());
    Memo memo(window, "Memo3");
    memo.SetBounds(10, 10, 300, 200);
    memo.SetReadOnly(true);
    memo.LoadFromFile(folder + "\\license.txt");
    ASSERT_EQ(memo.Lines().size(), 5u);
    EXPECT_EQ(memo.Lines()[0], "ZUV Demo licence");
    EXPECT_EQ(memo.Lines()[1], "");
    EXPECT_EQ(memo.Lines()[4], "The end.");
    // The lines are joined with CR LF. The first has 16 characters, and its line end and that of
    // the empty second line bring the total to 20.
    EXPECT_EQ(memo.Text().substr(0, 20), "ZUV Demo licence\r\n\r\n");
    try {
        // This failure comes after a successful load, so there are five lines that it could
        // wrongly clear.
        memo.LoadFromFile(folder + "\\missing.txt");
        FAIL() << "a missing file loaded";
    } catch (const sys::EFOpenError& error) {
        EXPECT_EQ(error.Message(), "Cannot open file \"C:\\fixtures\\missing.txt\"");
    }
    EXPECT_EQ(memo.Lines().size(), 5u) << "a failed load keeps the lines";
}

}  // namespace
}  // namespace zuv::ui::test

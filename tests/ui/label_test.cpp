// Labels and shadow labels on every backend: sized to their text, a right
// aligned one keeping its right edge, a wrapped one its width.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "ui/label.h"

namespace zuv::ui::test {
namespace {

class LabelTest : public BackendTest {
protected:
    // The base class is ready before the members are built, so App() can already be used here. The
    // form is shown at once, and labels are added to a visible window.
    LabelTest() : window(App(), "Labels") {
        window.SetCaption("Labels");
        window.SetClientSize(600, 400);
        window.Show();
    }
    // Asks the backend under test for the expected size, since the same font may measure
    // differently on another backend. A wrap width of 0 means no wrapping.
    Size Text(const Font& font, const std::string& text, int wrapWidth = 0) {
        return App().GetBackend().MeasureText(font, text, wrapWidth);
    }
    Form window;
};
ZUV_ON_EVERY_BACKEND(LabelTest);

TEST_P(LabelTest, AnAutoSizedLabelFollowsItsTextAndFont) {
    Label label(window, "source");
    // The size of 5 by 5 does not last: the caption set next replaces it, while the position 10,20
    // stays.
    label.SetBounds(10, 20, 5, 5);
    label.SetCaption("Copy Source");
    // A copy, so it still holds the first font after SetFont below has changed the label's own.
    const Font font = label.GetFont();
    EXPECT_EQ(label.Bounds(), (Rect{10, 20, Text(font, "Copy Source").width, Text(font, "Copy Source").height}));
    label.SetCaption("Preparing Directory Structure");
    EXPECT_EQ(label.Width(), Text(font, "Preparing Directory Structure").width);
    EXPECT_GT(label.Width(), Text(font, "Copy Source").width);

    const Font big{"Times New Roman", 21, colors::Black};
    label.SetFont(big);
    EXPECT_EQ(label.Height(), Text(big, "Preparing Directory Structure").height);
    EXPECT_GT(label.Height(), Text(font, "X").height);

    label.SetAutoSize(false);
    label.SetCaption("x");
    // With automatic sizing off, the label keeps the width of the former caption, although "x"
    // needs far less.
    EXPECT_EQ(label.Width(), Text(big, "Preparing Directory Structure").width);
}

TEST_P(LabelTest, ARightAlignedLabelKeepsItsRightEdgeAndAWrappedOneItsWidth) {
    Label right(window, "right");
    right.SetAlignment(Alignment::Right);
    right.SetCaption("abc");
    // Puts the right edge at 300, using the width that "abc" has just given the label. If that
    // were 20, Left would be 280, and a text 120 wide would have to move it to 180.
    right.SetBounds(300 - right.Width(), 10, right.Width(), right.Height());
    right.SetCaption("a much longer text");
    EXPECT_EQ(right.Left() + right.Width(), 300);

    const std::string text =
        "You must select Accept or Decline to Continue with installation. if you accept License then click Accept!";
    Label wrapped(window, "hint");
    wrapped.SetBounds(10, 50, 150, 10);
    wrapped.SetWordWrap(true);
    wrapped.SetCaption(text);
    EXPECT_EQ(wrapped.Width(), 150);
    EXPECT_EQ(wrapped.Height(), Text(wrapped.GetFont(), text, 150).height);
    // Makes sure that the text really wrapped, as the check above would also hold for a single
    // row.
    EXPECT_GE(wrapped.Height(), 3 * Text(wrapped.GetFont(), "X").height);
    // A new width wraps the text again without a new caption. Fewer rows are needed at 400, so the
    // label gets lower than it was at 150.
    wrapped.SetWidth(400);
    EXPECT_LT(wrapped.Height(), Text(wrapped.GetFont(), text, 150).height);
}

TEST_P(LabelTest, AShadowLabelMakesRoomForItsShadow) {
    ShadowLabel header(window, "Setup_Header");
    header.SetTransparent(true);
    header.SetFont({"Impact", 35, colors::Black});
    header.SetShadowColor(colors::White);
    header.SetShadowSize(2);
    header.SetShadowPosition(ShadowPosition::RightBottom);
    header.SetBounds(8, 1, 0, 0);
    header.SetCaption("ZUV - Ostravel 32Bit v1.0");
    const Size text = Text(header.GetFont(), header.Caption());
    // A shadow of size 2 to the right and below adds 2 to the width and the height, and the corner
    // stays at 8,1.
    EXPECT_EQ(header.Bounds(), (Rect{8, 1, text.width + 2, text.height + 2}));
}

}  // namespace
}  // namespace zuv::ui::test

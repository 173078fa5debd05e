// The gradient fill's bands: boundaries and colours by the formula, equal
// colours and fewer than two steps, and system colours resolved.
#include <cmath>

#include <gtest/gtest.h>

#include "harness/harness.h"
#include "ui/gradient_fill.h"

namespace zuv::ui::test {
namespace {

// The formula spelled out in floating point, rounding halves up.
int Nearest(double value) { return static_cast<int>(std::floor(value + 0.5)); }

GradientBand ExpectedBand(int height, Color from, Color to, int steps, int k) {
    auto channel = [&](int f, int t) { return Nearest(f + (t - f) * static_cast<double>(k) / (steps - 1)); };
    return {Nearest(static_cast<double>(height) * k / steps), Nearest(static_cast<double>(height) * (k + 1) / steps),
            Rgb(channel(RedOf(from), RedOf(to)), channel(GreenOf(from), GreenOf(to)),
                channel(BlueOf(from), BlueOf(to)))};
}

TEST(GradientBands, FollowTheFormulaForEveryBand) {
    const struct {
        int height;
        Color from;
        Color to;
        int steps;
    } cases[] = {
        {768, colors::Blue, colors::Black, 255},   // the backdrop
        {600, Rgb(10, 200, 30), Rgb(250, 0, 31), 7},
        {100, Rgb(0, 0, 0), Rgb(255, 255, 255), 2},
        {10, Rgb(255, 128, 1), Rgb(0, 129, 2), 40},  // more bands than rows: some empty
        {0, colors::White, colors::Black, 3},
    };
    for (const auto& c : cases) {
        const std::vector<GradientBand> bands = GradientBands(c.height, c.from, c.to, c.steps);
        ASSERT_EQ(bands.size(), static_cast<std::size_t>(c.steps));
        for (int k = 0; k < c.steps; ++k) {
            EXPECT_EQ(bands[static_cast<std::size_t>(k)], ExpectedBand(c.height, c.from, c.to, c.steps, k))
                << "band " << k << " of " << c.steps << ", height " << c.height;
        }
        EXPECT_EQ(bands.front().color, c.from);
        EXPECT_EQ(bands.back().color, c.to);
        EXPECT_EQ(bands.front().top, 0);
        EXPECT_EQ(bands.back().bottom, c.height);
    }
}

TEST(GradientBands, RoundHalvesUp) {
    // 255 -> 0 over 255 steps: band 127 sits at 127.5 in blue; 768 rows in
    // 255 bands put band 1's top at 3.01..., band 85's at 256.
    const std::vector<GradientBand> bands = GradientBands(768, colors::Blue, colors::Black, 255);
    EXPECT_EQ(BlueOf(bands[127].color), 128);
    EXPECT_EQ(BlueOf(bands[1].color), 254);
    EXPECT_EQ(bands[1].top, 3);
    EXPECT_EQ(bands[85].top, 256);
    // 5 rows in 2 bands: the boundary at 2.5 rounds to 3.
    EXPECT_EQ(GradientBands(5, colors::White, colors::Black, 2)[0].bottom, 3);
}

TEST(GradientBands, EqualColoursOrFewerThanTwoStepsGiveAPlainFill) {
    const std::vector<GradientBand> plain{{0, 480, colors::Blue}};
    EXPECT_EQ(GradientBands(480, colors::Blue, colors::Blue, 255), plain);
    EXPECT_EQ(GradientBands(480, colors::Blue, colors::Black, 1), plain);
    EXPECT_EQ(GradientBands(480, colors::Blue, colors::Black, 0), plain);
    EXPECT_EQ(GradientBands(480, colors::Blue, colors::Black, -5), plain);
}

class GradientFillTest : public BackendTest {};
ZUV_ON_EVERY_BACKEND(GradientFillTest);

TEST_P(GradientFillTest, ResolvesSystemColoursBeforeBanding) {
    Form form(App(), "MainSetup");
    GradientFill fill(form, "MainScreen");
    fill.SetBounds(0, 0, 300, 240);
    fill.SetFromColor(colors::BtnFace);
    fill.SetToColor(colors::Black);
    fill.SetSteps(16);
    const Color face = App().GetBackend().ResolveColor(colors::BtnFace);
    EXPECT_FALSE(IsSystemColor(face));
    EXPECT_EQ(fill.Bands(), GradientBands(240, face, colors::Black, 16));
    EXPECT_EQ(App().GetBackend().ResolveColor(colors::Blue), colors::Blue);
    fill.SetToColor(face);
    EXPECT_EQ(fill.Bands().size(), 1u);
}

}  // namespace
}  // namespace zuv::ui::test

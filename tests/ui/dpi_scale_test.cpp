// The conversion between design pixels and a screen's pixels: rounding both
// ways, rectangles that survive the round trip and keep their neighbours,
// and the rounding that keeps measured text inside its window.
#include "ui/win32/dpi_scale.h"

#include <gtest/gtest.h>

namespace zuv::ui::win32 {
namespace {

constexpr int screenDpis[] = {96, 120, 144, 168, 192, 240, 288};

TEST(DpiScaleTest, RoundsToTheNearestPixelWithHalvesUp) {
    const struct {
        int dpi;
        int design;
        int device;
    } cases[] = {
        {96, 7, 7},     {96, -7, -7},   {120, 1, 1},    {120, 2, 3},    {120, 3, 4},     {120, 11, 14},
        {144, 1, 2},    {144, 11, 17},  {144, -1, -1},  {144, -3, -4},  {144, 683, 1025}, {168, 4, 7},
        {192, 5, 10},   {192, -5, -10}, {240, 1, 3},    {288, 11, 33},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DpiScale(c.dpi).ToDevice(c.design), c.device) << c.dpi << " dpi, " << c.design;
    }
    const struct {
        int dpi;
        int device;
        int design;
    } back[] = {
        {96, 1024, 1024}, {120, 14, 11}, {120, 1024, 819}, {144, 16, 11}, {144, 17, 11},
        {144, 1024, 683}, {144, 768, 512}, {144, -2, -1}, {192, 3, 2},  {192, 1, 1},
    };
    for (const auto& c : back) {
        EXPECT_EQ(DpiScale(c.dpi).ToDesign(c.device), c.design) << c.dpi << " dpi, " << c.device;
    }
}

TEST(DpiScaleTest, NoScreenToAskIsTheDesignsDpi) {
    EXPECT_EQ(DpiScale(0).Dpi(), 96);
    EXPECT_EQ(DpiScale(0).ToDevice(123), 123);
}

TEST(DpiScaleTest, DesignPixelsSurviveTheRoundTrip) {
    for (int dpi : screenDpis) {
        const DpiScale scale(dpi);
        for (int x = -400; x <= 2000; ++x) {
            ASSERT_EQ(scale.ToDesign(scale.ToDevice(x)), x) << dpi << " dpi";
        }
        for (int left = -20; left <= 20; ++left) {
            for (int width = 0; width <= 40; ++width) {
                const Rect design{left, 3 * left + 1, width, 40 - width};
                ASSERT_EQ(scale.ToDesign(scale.ToDevice(design)), design) << dpi << " dpi, " << left << "+" << width;
            }
        }
    }
}

TEST(DpiScaleTest, AtTheDesignsDpiNothingChanges) {
    const DpiScale scale(96);
    for (int x = -50; x <= 50; ++x) {
        EXPECT_EQ(scale.ToDevice(x), x);
        EXPECT_EQ(scale.ToDesign(x), x);
        EXPECT_EQ(scale.NarrowestDevice(x), x);
        EXPECT_EQ(scale.RoomInDesign(x), x);
    }
    EXPECT_EQ(scale.ToDevice(Rect{-8, 5, 640, 480}), (Rect{-8, 5, 640, 480}));
}

// Neighbours laid out edge to edge stay so, and controls apart never come
// to overlap, whatever the rounding of each edge.
TEST(DpiScaleTest, RectanglesKeepTheirNeighbours) {
    for (int dpi : screenDpis) {
        const DpiScale scale(dpi);
        for (int left = 0; left <= 30; ++left) {
            for (int width = 1; width <= 30; ++width) {
                const Rect first = scale.ToDevice(Rect{left, 0, width, 10});
                const Rect touching = scale.ToDevice(Rect{left + width, 0, 7, 10});
                const Rect apart = scale.ToDevice(Rect{left + width + 1, 0, 7, 10});
                ASSERT_EQ(first.left + first.width, touching.left) << dpi << " dpi, " << left << "+" << width;
                ASSERT_LT(first.left + first.width, apart.left) << dpi << " dpi, " << left << "+" << width;
            }
        }
    }
}

TEST(DpiScaleTest, NarrowestDeviceIsTheLeastWidthAnywhere) {
    for (int dpi : screenDpis) {
        const DpiScale scale(dpi);
        for (int width = 0; width <= 60; ++width) {
            int least = scale.ToDevice(Rect{0, 0, width, 1}).width;
            for (int left = -30; left <= 30; ++left) {
                least = std::min(least, scale.ToDevice(Rect{left, 0, width, 1}).width);
            }
            ASSERT_EQ(scale.NarrowestDevice(width), least) << dpi << " dpi, width " << width;
        }
    }
}

// Text measured on the screen gets room in design pixels that holds it
// wherever the window lies, and no more than one design pixel to spare.
TEST(DpiScaleTest, RoomForMeasuredTextHoldsItAnywhere) {
    for (int dpi : screenDpis) {
        const DpiScale scale(dpi);
        for (int measured = 0; measured <= 600; ++measured) {
            const int room = scale.RoomInDesign(measured);
            ASSERT_GE(scale.NarrowestDevice(room), measured) << dpi << " dpi, " << measured;
            ASSERT_LT((room - 1) * dpi, measured * 96) << dpi << " dpi, " << measured;
        }
        EXPECT_EQ(scale.RoomInDesign(Size{0, 0}), (Size{0, 0}));
    }
    EXPECT_EQ(DpiScale(144).RoomInDesign(Size{151, 17}), (Size{101, 12}));
}

}  // namespace
}  // namespace zuv::ui::win32

// Timers on every backend: they fire every interval while enabled, and a
// handler that disables its timer makes it a one-shot.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "ui/timer.h"

namespace zuv::ui::test {
namespace {

class TimerTest : public BackendTest {};
ZUV_ON_EVERY_BACKEND(TimerTest);

TEST_P(TimerTest, ARunningTimerFiresRepeatedlyAndAOneShotOnce) {
    Form form(App(), "Timers");
    Timer oneShot(form, "Timer1");
    Timer ticker(form, "ticker");
    EXPECT_TRUE(oneShot.Enabled());
    EXPECT_EQ(oneShot.Interval(), 1000);
    oneShot.SetEnabled(false);
    oneShot.SetInterval(30);
    ticker.SetInterval(10);
    int shots = 0;
    int ticks = 0;
    oneShot.OnTimer = [&] {
        oneShot.SetEnabled(false);
        ++shots;
    };
    ticker.OnTimer = [&] { ++ticks; };
    oneShot.SetEnabled(true);
    ASSERT_TRUE(User().RunUntil([&] { return shots == 1; }));
    const int ticksAtShot = ticks;
    ASSERT_TRUE(User().RunUntil([&] { return ticks >= ticksAtShot + 8; }));
    EXPECT_EQ(shots, 1);
    EXPECT_FALSE(oneShot.Running());
    ticker.SetEnabled(false);
    EXPECT_FALSE(ticker.Running());
}

}  // namespace
}  // namespace zuv::ui::test

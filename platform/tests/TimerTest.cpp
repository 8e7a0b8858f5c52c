// Timers on the manual clock: each period gives one tick, missed ticks merge, killed
// timers and timers of destroyed windows stay silent.
#include "TestWindows.h"
#include "platform/testing/HeadlessAppTest.h"

namespace platform::testing {
namespace {

using std::chrono::milliseconds;

class TimerTest : public HeadlessAppTest {};

TEST_F(TimerTest, TicksOncePerPeriodToTheExactMillisecond) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    ASSERT_EQ(w.setTimer(1, 1000), 1u);
    advance(milliseconds(999), milliseconds(999));
    EXPECT_TRUE(w.timers.empty());
    advance(milliseconds(1), milliseconds(1));
    EXPECT_EQ(w.timers.size(), 1u);
    advance(milliseconds(5000));
    EXPECT_EQ(w.timers.size(), 6u);
}

TEST_F(TimerTest, MissedTicksMergeIntoOne) {
    RecordingWindow w;
    ASSERT_TRUE(w.create());
    w.setTimer(1, 1000);
    advance(milliseconds(3500), milliseconds(3500));  // the loop was busy for three periods
    EXPECT_EQ(w.timers.size(), 1u);
    advance(milliseconds(500), milliseconds(500));  // the phase is kept: next tick at 4000
    EXPECT_EQ(w.timers.size(), 2u);
}

TEST_F(TimerTest, KilledTimersAndTimersOfDestroyedWindowsAreSilent) {
    RecordingWindow a, b;
    ASSERT_TRUE(a.create());
    ASSERT_TRUE(b.create());
    a.setTimer(1, 100);
    a.setTimer(2, 100);
    b.setTimer(1, 100);
    EXPECT_TRUE(a.killTimer(2));
    EXPECT_FALSE(a.killTimer(2));
    b.destroyWindow();
    advance(milliseconds(100), milliseconds(100));
    EXPECT_EQ(a.timers, (std::vector<unsigned>{1}));
    EXPECT_TRUE(b.timers.empty());
    EXPECT_FALSE(backend.loop().nextTimerDue() == std::nullopt);
}

}  // namespace
}  // namespace platform::testing

// The timer service: looped and one-shot timers in game and real time, several periods in one
// update, and timers removed or added by callbacks.
#include "framework/timer/TimerService.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vedevuz {
namespace {

TEST(TimerServiceTest, LoopedGameTimerFiresEveryPeriodAndIgnoresRealTime) {
    TimerService timers;
    double now = 0.0;
    std::vector<double> fired;
    // The callback captures the clock by reference, so it records the second at which the update
    // ran, not the one at which the timer was added.
    const int handle = timers.AddTimer(60.0f, true, false, [&] { fired.push_back(now); });
    ASSERT_GT(handle, 0);

    for (int second = 0; second < 200; ++second) timers.Update(0.0f, 1.0f); // paused game: real time only
    EXPECT_TRUE(fired.empty());

    for (int second = 1; second <= 130; ++second) {
        now = second;
        timers.Update(1.0f, 1.0f);
    }
    // 130 seconds hold two full periods. The last 10 are not enough for a third, and the timer
    // stays registered.
    EXPECT_EQ(fired, (std::vector<double>{60.0, 120.0}));
    EXPECT_TRUE(timers.HasTimer(handle));
}

TEST(TimerServiceTest, FixedStepFramesReachTheDurationOnTheRightFrame) {
    // 3000 frames of 0.02f add up to a hair under 60 in floating point.
    TimerService timers;
    // Declared outside the loop because the callback reads it by reference.
    int frame = 0;
    std::vector<int> fired;
    timers.AddTimer(60.0f, true, false, [&] { fired.push_back(frame); });
    for (frame = 1; frame <= 6000; ++frame) timers.Update(0.02f, 0.02f);
    // Comparing the plain sum with 60 would make the first call one frame late, at 3001.
    EXPECT_EQ(fired, (std::vector<int>{3000, 6000}));
}

TEST(TimerServiceTest, RealTimeTimerCountsRealTimeOnly) {
    TimerService timers;
    int calls = 0;
    timers.AddTimer(1.0f, false, true, [&] { ++calls; });
    // The 5 seconds of game time would fire the timer at once if they counted. Real time only
    // reaches 0.5 here and 1.0 in the next update.
    timers.Update(5.0f, 0.5f);
    EXPECT_EQ(calls, 0);
    timers.Update(0.0f, 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST(TimerServiceTest, SeveralPeriodsInOneUpdateFireThatManyTimesAndKeepTheRemainder) {
    TimerService timers;
    int calls = 0;
    timers.AddTimer(1.0f, true, false, [&] { ++calls; });
    // 3.5 seconds give three calls and leave 0.5, which the next 0.5 completes to a fourth period.
    timers.Update(3.5f, 3.5f);
    EXPECT_EQ(calls, 3);
    timers.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, 4);
}

TEST(TimerServiceTest, OneShotTimerFiresOnceAndIsGone) {
    TimerService timers;
    int calls = 0;
    const int handle = timers.AddTimer(2.0f, false, false, [&] { ++calls; });
    // Ten seconds would cover the duration five times, yet a one-shot timer fires once and is then
    // removed.
    timers.Update(10.0f, 10.0f);
    timers.Update(10.0f, 10.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timers.HasTimer(handle));
    EXPECT_EQ(timers.Count(), 0u);
    EXPECT_FALSE(timers.RemoveTimer(handle));
}

TEST(TimerServiceTest, TimerRemovedInACallbackNeverFiresAgain) {
    TimerService timers;
    int selfCalls = 0;
    int otherCalls = 0;
    int self = 0;
    int other = 0;
    // The callback needs its own handle, which exists only after AddTimer returns. Capturing it by
    // reference works because no callback runs before Update.
    self = timers.AddTimer(1.0f, true, false, [&] {
        ++selfCalls;
        EXPECT_TRUE(timers.RemoveTimer(self));
        EXPECT_TRUE(timers.RemoveTimer(other));
        EXPECT_FALSE(timers.HasTimer(other));
    });
    other = timers.AddTimer(1.0f, true, false, [&] { ++otherCalls; });
    // The first timer runs first and removes both. Its own four remaining periods are dropped, and
    // the second timer must be skipped although it is already due.
    timers.Update(5.0f, 5.0f); // five periods due for both
    timers.Update(5.0f, 5.0f);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0);
    EXPECT_EQ(timers.Count(), 0u);
}

TEST(TimerServiceTest, TimerAddedInACallbackStartsCountingWithTheNextUpdate) {
    TimerService timers;
    int added = 0;
    int addedCalls = 0;
    timers.AddTimer(1.0f, false, false, [&] {
        // Many additions grow the list the update is walking.
        for (int i = 0; i < 16; ++i) timers.AddTimer(100.0f, false, false, {});
        added = timers.AddTimer(1.0f, false, false, [&] { ++addedCalls; });
    });
    // The new timer lasts 1 second and is added during a 5-second update, so counting that time
    // would fire it immediately.
    timers.Update(5.0f, 5.0f);
    EXPECT_EQ(addedCalls, 0);
    EXPECT_TRUE(timers.HasTimer(added));
    timers.Update(1.0f, 1.0f);
    EXPECT_EQ(addedCalls, 1);
}

TEST(TimerServiceTest, NonPositiveDurationsAreRefused) {
    TimerService timers;
    // 0 means refused, which is distinct from the positive handles of real timers.
    EXPECT_EQ(timers.AddTimer(0.0f, true, false, [] {}), 0);
    EXPECT_EQ(timers.AddTimer(-1.0f, false, false, [] {}), 0);
    EXPECT_EQ(timers.Count(), 0u);
    timers.Update(1.0f, 1.0f);
}

} // namespace
} // namespace Vedevuz

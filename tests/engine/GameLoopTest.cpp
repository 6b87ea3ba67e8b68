// The frame loop: how many fixed steps run for given frame lengths and time scales, the catch-up
// cap, and the order of fixed steps and frame update.
#include "engine/core/GameTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// One row of the table: Frames calls to Advance, each FrameSeconds long, at TimeScale. HalfSpeed
// is 50 frames of 0.02 s at 0.5, so 0.5 s of game time and 25 steps of 0.02 s.
struct StepCase {
    const char* Name;
    float FrameSeconds;
    int Frames;
    float TimeScale;
    int ExpectedSteps;
};

class GameLoopStepCount : public testing::TestWithParam<StepCase> {};

TEST_P(GameLoopStepCount, RunsTheFixedStepsThatCameDue) {
    const StepCase& c = GetParam();
    GameLoop loop;
    loop.Time().TimeScale = c.TimeScale;
    int steps = 0;
    // The empty braces stand for no frame callback, which Advance has to accept.
    for (int i = 0; i < c.Frames; ++i) loop.Advance(c.FrameSeconds, [&](const GameTime&) { ++steps; }, {});
    EXPECT_EQ(steps, c.ExpectedSteps);
    // FixedTime must match the step count times the step length within 1e-9 even after 30000
    // steps, so rounding drift would show here. The clocks below get a wider margin because float
    // frame lengths are summed.
    EXPECT_NEAR(loop.Time().FixedTime, c.ExpectedSteps * double(GameTime::kFixedDeltaTime), 1e-9);
    EXPECT_NEAR(loop.Time().Time, double(c.FrameSeconds) * c.Frames * double(c.TimeScale), 1e-4);
    // Unscaled time and the frame count ignore TimeScale, so both keep growing in the
    // TimeScaleZero row.
    EXPECT_NEAR(loop.Time().UnscaledTime, double(c.FrameSeconds) * c.Frames, 1e-4);
    EXPECT_EQ(loop.Time().FrameCount, c.Frames);
}

// Rows whose frames are not a multiple of the step show that the remainder carries over: a 0.005 s
// frame is a quarter step, so 400 of them give 2 s and 100 steps. The lambda turns Name into the
// test name, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(, GameLoopStepCount,
    testing::Values(StepCase{"FiftyFramesOfOneStep", 0.02f, 50, 1.0f, 50},
                    StepCase{"SixtyFpsForOneSecond", 1.0f / 60.0f, 60, 1.0f, 50},
                    StepCase{"SixtyFpsForTenMinutes", 1.0f / 60.0f, 36000, 1.0f, 30000},
                    StepCase{"ThirtyFps", 1.0f / 30.0f, 30, 1.0f, 50},
                    StepCase{"HundredSixtyFiveFpsForTenSeconds", 1.0f / 165.0f, 1650, 1.0f, 500}, // sums a hair short
                    StepCase{"HalfSpeed", 0.02f, 50, 0.5f, 25},
                    StepCase{"DoubleSpeed", 0.02f, 50, 2.0f, 100},
                    StepCase{"TimeScaleZero", 0.02f, 50, 0.0f, 0},
                    StepCase{"ShortFramesAddUp", 0.005f, 400, 1.0f, 100}),
    [](const testing::TestParamInfo<StepCase>& param) { return std::string(param.param.Name); });

// DeltaTime means two things: the fixed step inside the fixed callback, and the scaled frame
// length inside the frame callback.
TEST(GameLoopTest, FixedStepsRunBeforeTheFrameUpdateWithTheirOwnDelta) {
    GameLoop loop;
    loop.Time().TimeScale = 0.5f;
    std::vector<std::string> calls;
    // FixedTime has already moved on when the callback runs, so the first step reports 0.02 and
    // not 0.
    const auto fixed = [&](const GameTime& t) {
        calls.push_back("fixed dt=" + std::to_string(t.DeltaTime) + " at " + std::to_string(t.FixedTime));
    };
    const auto frame = [&](const GameTime& t) {
        calls.push_back("frame dt=" + std::to_string(t.DeltaTime) + " real=" + std::to_string(t.UnscaledDeltaTime) +
                        " n=" + std::to_string(t.FrameCount));
    };
    // Two steps use 0.04 s and leave 0.01 s, which the next frame's 0.01 s fills up to a third
    // step.
    loop.Advance(0.1f, fixed, frame); // 0.05 s of game time: two steps due
    loop.Advance(0.02f, fixed, frame); // 0.01 s more: the third step
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "fixed dt=0.020000 at 0.020000", "fixed dt=0.020000 at 0.040000",
                         "frame dt=0.050000 real=0.100000 n=1",
                         "fixed dt=0.020000 at 0.060000", "frame dt=0.010000 real=0.020000 n=2"}));
}

TEST(GameLoopTest, SlowFrameRunsAtMostTheCapAndDropsTheRestOfTheDebt) {
    GameLoop loop;
    int steps = 0;
    const auto fixed = [&](const GameTime&) { ++steps; };
    // One second owes 50 steps; the cap lets 8 run and the other 42 are given up.
    loop.Advance(1.0f, fixed, {});
    EXPECT_EQ(steps, GameLoop::kMaxFixedStepsPerFrame);
    // Counting from zero again separates the second frame's single step from the capped burst.
    steps = 0;
    loop.Advance(0.02f, fixed, {});
    EXPECT_EQ(steps, 1); // the 42 steps owed were dropped, not caught up
}

TEST(GameLoopTest, TimeScaleZeroStillRunsTheFrameUpdateWithNoGameTime) {
    GameLoop loop;
    loop.Time().TimeScale = 0.0f;
    int frames = 0;
    // At scale 0 the fixed callback must stay silent while the frame callback still runs, so code
    // that needs real time can use UnscaledDeltaTime during a pause.
    loop.Advance(0.25f, [](const GameTime&) { FAIL() << "no fixed step at time scale 0"; }, [&](const GameTime& t) {
        ++frames;
        EXPECT_EQ(t.DeltaTime, 0.0f);
        EXPECT_EQ(t.UnscaledDeltaTime, 0.25f);
    });
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(loop.Time().Time, 0.0);
    // Game time resumes where it stopped: the paused real time is not owed.
    loop.Time().TimeScale = 1.0f;
    int steps = 0;
    // If the paused 0.25 s were owed, 0.27 s would be due here and the count would hit the cap
    // instead of 1.
    loop.Advance(0.02f, [&](const GameTime&) { ++steps; }, {});
    EXPECT_EQ(steps, 1);
}

} // namespace
} // namespace Vedevuz

// The kitchen's mode and state machine and the conveyor speed rule.
#include "engine/core/Log.h"
#include "game/data/DRParam.h"
#include "game/data/DRScene.h"
#include "game/data/ParamSetting.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContextFixture.h"
#include "game/shell/TableRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vedevuz {
namespace {

using ShellTesting::ParamRow;
using ShellTesting::SceneRow;

// Drives the static GameStateHelper through its mode, state and speed operations and checks what
// the getters report afterwards. Mode, current state, remembered state, real-pause depth, perfect
// count and both speeds live in that one shared place, so an earlier call shapes later results
// until Reset or StartGame sets the scene again. The first tests cover pausing and resuming, the
// later ones the conveyor speed, which comes either from a fixed value or from the scene table's
// base speed times a factor chosen by the perfect count. Speed tests create their tables before
// the first GetSpeed, because a base speed once found is kept.
class GameStateHelperTest : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // A step of 1 or 2 would make SetPerfectCount a no-op, and the factor tests would then see
        // the first factor for every count.
        GameEntry::PersistentData().SetGuideStep(0); // past the tutorial: perfect counts are taken
    }
};

TEST_F(GameStateHelperTest, ProgramStartValues) {
    EXPECT_EQ(GameStateHelper::GameMode(), GameMode::PreStart);
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Ready);
    EXPECT_EQ(GameStateHelper::GetPrevState(), GameState::Ready);
    EXPECT_TRUE(GameStateHelper::IsUsingOriginal());
    EXPECT_EQ(GameStateHelper::GetSceneId(), 1);
    EXPECT_EQ(GameStateHelper::GetPerfectCount(), 0);
    // Zero stands for "no base speed read yet". Asking for the original speed does not itself
    // trigger a read; GetSpeed does that.
    EXPECT_EQ(GameStateHelper::GetOriginalSpeed(), 0.0f);
    EXPECT_EQ(GameStateHelper::GetFixedSpeed(), 0.0f);
}

// Runs each operation from one common starting point, chosen so that a field the operation leaves
// alone shows a recognisable value. Crazy, for example, changes the mode but leaves Exiting and
// Running as they were. RealPauseGame is the one row that remembers the state it leaves (Exiting);
// the plain pauses and resumes remember the state they enter.
TEST_F(GameStateHelperTest, EachOperationSetsItsModeStateAndRememberedState) {
    struct Case {
        const char* Name;
        std::function<void()> Operation;
        GameMode Mode;
        GameState State;
        GameState Prev;
    };
    // Every case starts from mode Common, state Exiting, remembered state Running.
    const Case cases[] = {
        {"EnterGuide", GameStateHelper::EnterGuide, GameMode::PlayerGuide, GameState::Ready, GameState::Running},
        {"PreStart", GameStateHelper::PreStart, GameMode::PreStart, GameState::Running, GameState::Running},
        {"StartGame", GameStateHelper::StartGame, GameMode::Common, GameState::Pause, GameState::Pause},
        {"ResumeGame", GameStateHelper::ResumeGame, GameMode::Common, GameState::Running, GameState::Running},
        {"PauseGame", GameStateHelper::PauseGame, GameMode::Common, GameState::Pause, GameState::Pause},
        {"InternalPause", GameStateHelper::InternalPause, GameMode::Common, GameState::InternalPause,
         GameState::InternalPause},
        {"RealPauseGame", GameStateHelper::RealPauseGame, GameMode::Common, GameState::RealPause, GameState::Exiting},
        {"RealResumeGame", GameStateHelper::RealResumeGame, GameMode::Common, GameState::Running, GameState::Running},
        {"Crazy", GameStateHelper::Crazy, GameMode::Crazy, GameState::Exiting, GameState::Running},
        {"EndCrazy", GameStateHelper::EndCrazy, GameMode::Common, GameState::Exiting, GameState::Running},
        {"GameOver", GameStateHelper::GameOver, GameMode::GameOver, GameState::Exiting, GameState::Running},
        {"ExitGame", GameStateHelper::ExitGame, GameMode::Common, GameState::Exiting, GameState::Running},
    };
    for (const Case& c : cases) {
        // The start is rebuilt for each row: StartGame gives Common, Pause, Pause; ResumeGame
        // turns both states to Running; ExitGame moves the state to Exiting and leaves Running
        // remembered. Reset comes first so that nothing from the previous row, such as the Crazy
        // mode or a real pause, leaks in.
        GameStateHelper::Reset();
        GameStateHelper::StartGame();
        GameStateHelper::ResumeGame();
        GameStateHelper::ExitGame();
        c.Operation();
        EXPECT_EQ(GameStateHelper::GameMode(), c.Mode) << c.Name;
        EXPECT_EQ(GameStateHelper::GameState(), c.State) << c.Name;
        EXPECT_EQ(GameStateHelper::GetPrevState(), c.Prev) << c.Name;
    }
}

// RealPauseGame saves the current state as the remembered one and RealResumeGame puts it back, so
// a real pause laid over a plain or internal pause must not set the kitchen running.
TEST_F(GameStateHelperTest, RealResumeReturnsToTheStateBeforeThePauseOutsideCrazy) {
    for (const GameState before : {GameState::Pause, GameState::Running, GameState::InternalPause}) {
        // StartGame already leaves the state at Pause, which is why that case needs no further
        // step. It also restores mode Common, so the passes need no Reset between them.
        GameStateHelper::StartGame();
        if (before == GameState::Running) GameStateHelper::ResumeGame();
        if (before == GameState::InternalPause) GameStateHelper::InternalPause();
        GameStateHelper::RealPauseGame();
        EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause);
        GameStateHelper::RealResumeGame();
        EXPECT_EQ(GameStateHelper::GameState(), before) << static_cast<int>(before);
    }
}

// The remembered state here is InternalPause, which outside Crazy would come back. In Crazy mode
// the resume ignores it and goes to Running.
TEST_F(GameStateHelperTest, RealResumeInCrazyAlwaysRuns) {
    GameStateHelper::StartGame();
    GameStateHelper::Crazy();
    GameStateHelper::InternalPause();
    GameStateHelper::RealPauseGame();
    GameStateHelper::RealResumeGame();
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Running);
}

// Real pauses are counted. With Running before, two pauses raise the depth to 2, the first resume
// lowers it to 1 and leaves RealPause standing, and the second reaches 0 and restores Running.
TEST_F(GameStateHelperTest, NestedRealPausesReturnToTheStateBeforeTheFirstOnlyWhenTheLastEnds) {
    for (const GameState before : {GameState::Running, GameState::Pause, GameState::InternalPause}) {
        SCOPED_TRACE(GameStateName(before));
        GameStateHelper::StartGame();
        if (before == GameState::Running) GameStateHelper::ResumeGame();
        if (before == GameState::InternalPause) GameStateHelper::InternalPause();
        GameStateHelper::RealPauseGame(); // the pause dialog
        GameStateHelper::RealPauseGame(); // the offline form over it
        EXPECT_EQ(GameStateHelper::GetRealPauseDepth(), 2);
        GameStateHelper::RealResumeGame();
        EXPECT_EQ(GameStateHelper::GameState(), GameState::RealPause) << "the dialog below still pauses";
        // The second pause must not overwrite the remembered state. If it stored RealPause, the
        // last resume would return to RealPause and the game would stay stopped.
        EXPECT_EQ(GameStateHelper::GetPrevState(), before);
        GameStateHelper::RealResumeGame();
        EXPECT_EQ(GameStateHelper::GameState(), before);
        EXPECT_EQ(GameStateHelper::GetRealPauseDepth(), 0);
    }
}

// A depth left at 1 would make the next level's pause count as the second, and its single resume
// would then leave the game in RealPause. Both ways out of a level are tried, since either may
// follow an unfinished pause.
TEST_F(GameStateHelperTest, LeavingTheLevelOrANewGameForgetsRealPausesStillStanding) {
    for (const auto& forget : {std::function<void()>(GameStateHelper::ExitGame), std::function<void()>(GameStateHelper::StartGame)}) {
        GameStateHelper::StartGame();
        GameStateHelper::ResumeGame();
        GameStateHelper::RealPauseGame(); // a dialog that closes without resuming (the pause dialog's leave)
        forget();
        EXPECT_EQ(GameStateHelper::GetRealPauseDepth(), 0);
        // The new level is started the same way after both variants, so the final check depends on
        // the depth alone and not on the state that forget left behind.
        GameStateHelper::StartGame();
        GameStateHelper::ResumeGame();
        GameStateHelper::RealPauseGame();
        GameStateHelper::RealResumeGame();
        EXPECT_EQ(GameStateHelper::GameState(), GameState::Running) << "one resume ends the next level's pause";
    }
}

// Crazy switches to the fixed speed and sets it to 15, whatever the scene says. EndCrazy only
// switches back, so the speed returns to the scene's 2.0 while the 15 stays stored for later.
TEST_F(GameStateHelperTest, CrazyRunsAtFixedSpeedFifteenAndEndCrazyReturnsToTheBaseSpeed) {
    CreateTable<DRScene>(SceneRow(1, "2.0"));
    GameStateHelper::Crazy();
    EXPECT_FALSE(GameStateHelper::IsUsingOriginal());
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 15.0f);
    GameStateHelper::EndCrazy();
    EXPECT_EQ(GameStateHelper::GameMode(), GameMode::Common);
    EXPECT_TRUE(GameStateHelper::IsUsingOriginal());
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    EXPECT_FLOAT_EQ(GameStateHelper::GetFixedSpeed(), 15.0f) << "EndCrazy keeps the fixed speed";
}

// While the fixed speed is in use, GetSpeed returns it without touching the scene table, so it
// works before any table exists.
TEST_F(GameStateHelperTest, FixedSpeedNeedsNoBaseSpeed) {
    GameStateHelper::DontUserOriginal();
    // SetSpeed returns the fixed speed it replaces: first the initial 0, then the 15 that was just
    // set.
    EXPECT_EQ(GameStateHelper::SetSpeed(15.0f), 0.0f);
    EXPECT_EQ(GameStateHelper::SetSpeed(4.0f), 15.0f);
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 4.0f);
    EXPECT_EQ(GameStateHelper::GetOriginalSpeed(), 0.0f) << "no scene was read";
    GameStateHelper::ResetUserOriginal();
    EXPECT_EQ(GameStateHelper::GetSpeed(), 0.0f) << "no scene table: no base speed yet";
}

// The perfect count is an index into the comma-separated factor list, held within its ends. With a
// base of 2.0, count 1 picks 1.1 and gives 2.2.
TEST_F(GameStateHelperTest, SpeedRisesWithThePerfectCountAlongTheFactorList) {
    CreateTable<DRScene>(SceneRow(1, "2.0"));
    CreateTable<DRParam>(ParamRow(1, "Crazy_conveyorSpeed", "1,1.1,1.2"));
    // Counts 3 and 50 lie past the three factors and use the last one, 2.0 x 1.2 = 2.4; the count
    // -1 uses the first, 2.0 x 1 = 2.0.
    const std::pair<int, float> cases[] = {{0, 2.0f}, {1, 2.2f}, {2, 2.4f}, {3, 2.4f}, {50, 2.4f}, {-1, 2.0f}};
    for (const auto& [count, speed] : cases) {
        GameStateHelper::SetPerfectCount(count);
        EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), speed) << "perfect count " << count;
    }
}

// A table that lacks the parameter counts as a factor of 1, so the base speed passes through
// unchanged.
TEST_F(GameStateHelperTest, WithoutTheFactorListTheBaseSpeedHoldsForEveryCount) {
    CreateTable<DRScene>(SceneRow(1, "3.5"));
    CreateTable<DRParam>(ParamRow(1, "Other", "1"));
    for (const int count : {0, 1, 7}) {
        GameStateHelper::SetPerfectCount(count);
        EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 3.5f) << count;
    }
}

// The single entry is both the first and the last, so count 0 is scaled too: 2.0 x 1.5 = 3.0.
// Count 0 therefore does not mean "unscaled".
TEST_F(GameStateHelperTest, AOneFactorListAppliesToEveryCount) {
    CreateTable<DRScene>(SceneRow(1, "2.0"));
    CreateTable<DRParam>(ParamRow(1, "Crazy_conveyorSpeed", "1.5"));
    for (const int count : {0, 1, 9}) {
        GameStateHelper::SetPerfectCount(count);
        EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 3.0f) << count;
    }
}

// The current level is set to 2, whose row says 9.0, to show that the level plays no part in the
// choice of row.
TEST_F(GameStateHelperTest, TheBaseSpeedIsReadOnceFromSceneOneWhicheverLevelIsPlayed) {
    CreateTable<DRScene>(SceneRow(1, "2.0") + SceneRow(2, "9.0"));
    GameEntry::PersistentData().SetCurrentLevel(2);
    // This first call stores the 2.0. The replaced table is not consulted until Reset clears the
    // stored value.
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    CreateTable<DRScene>(SceneRow(1, "6.0")); // a later table changes nothing in this process
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    GameStateHelper::Reset();
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 6.0f);
}

// No separate flag marks the base speed as read; a value near zero does. The tiny 0.00005 is
// returned as it is, but the next call looks in the table again and so finds 1.25.
TEST_F(GameStateHelperTest, ABaseSpeedOfZeroIsReadAgainUntilOneIsFound) {
    EXPECT_EQ(GameStateHelper::GetSpeed(), 0.0f);
    CreateTable<DRScene>(SceneRow(1, "0.00005")); // within 0.0001 of zero: still "none read"
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 0.00005f);
    CreateTable<DRScene>(SceneRow(1, "1.25"));
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 1.25f);
}

// Each pair is a guide step and the count expected after asking for 4. The step is checked when
// the count is set, so a refused count leaves the old one in place.
TEST_F(GameStateHelperTest, PerfectCountIsIgnoredDuringGuideStepsOneAndTwo) {
    CreateTable<DRScene>(SceneRow(1, "2.0"));
    CreateTable<DRParam>(ParamRow(1, "Crazy_conveyorSpeed", "1,2"));
    const std::pair<int, int> cases[] = {{1, 0}, {2, 0}, {3, 4}, {4, 4}, {0, 4}};
    for (const auto& [step, expected] : cases) {
        // Reset puts the count back to 0, so a refused call shows as 0 and not as the 4 accepted
        // in an earlier pass.
        GameStateHelper::Reset();
        GameEntry::PersistentData().SetGuideStep(step);
        GameStateHelper::SetPerfectCount(4);
        EXPECT_EQ(GameStateHelper::GetPerfectCount(), expected) << "guide step " << step;
    }
    GameEntry::PersistentData().SetGuideStep(1);
    GameStateHelper::Reset();
    // Had the count of 4 been taken, the last factor would apply and the speed would be 2.0 x 2 =
    // 4.0. It stays at 2.0 x 1.
    GameStateHelper::SetPerfectCount(4);
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f) << "the speed stays at the first factor";
}

TEST_F(GameStateHelperTest, AFactorThatIsNoNumberIsReportedAndTheBaseSpeedUsed) {
    // The list is declared before the sink that refers to it, so it is destroyed after the sink
    // and a late message still finds it alive.
    std::vector<std::string> errors;
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    CreateTable<DRScene>(SceneRow(1, "2.0"));
    CreateTable<DRParam>(ParamRow(1, "Crazy_conveyorSpeed", "1,fast"));
    GameStateHelper::SetPerfectCount(1);
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    // This must stop the test on failure, because the next lines index the first message.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Crazy_conveyorSpeed"), std::string::npos);
    EXPECT_NE(errors[0].find("fast"), std::string::npos);

    // Read every frame, the fault is reported once; the good entry still applies.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    // Count 0 picks the entry "1" of the same list, so one bad entry does not spoil the others,
    // and no second message appears.
    GameStateHelper::SetPerfectCount(0);
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    EXPECT_EQ(errors.size(), 1u);
    // A new game context reads the list again and reports again.
    GameStateHelper::Reset();
    // Step 0 lets the count of 1 through, so that the bad entry is the one picked.
    GameEntry::PersistentData().SetGuideStep(0);
    GameStateHelper::SetPerfectCount(1);
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    EXPECT_EQ(errors.size(), 2u);
}

// An empty list is a fault worth one message and leaves the base speed unscaled. A parameter that
// is absent is different: it is not remembered as missing, so a later table can still supply it.
TEST_F(GameStateHelperTest, AnEmptyFactorListIsReportedOnceAndTheListIsReadOnlyOncePerContext) {
    std::vector<std::string> errors;
    ScopedLogSink sink([&errors](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) errors.push_back(message);
    });
    CreateTable<DRScene>(SceneRow(1, "2.0"));
    CreateTable<DRParam>(ParamRow(1, "Crazy_conveyorSpeed", ""));
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("empty"), std::string::npos) << errors[0];

    // A list that shows up later, after the game's first speed read without the parameter.
    GameStateHelper::Reset();
    CreateTable<DRParam>(ParamRow(1, "Other", "1"));
    // Replacing the table is not enough, as ParamSetting keeps a cache built from the old rows; it
    // is cleared after each swap.
    ParamSetting::Reset();
    GameStateHelper::SetPerfectCount(1);
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 2.0f);
    CreateTable<DRParam>(ParamRow(1, "Crazy_conveyorSpeed", "1,3"));
    ParamSetting::Reset();
    // The count of 1 set earlier still holds and picks the factor 3, so 2.0 x 3 = 6.0.
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 6.0f) << "a missing parameter is looked for again";
}

} // namespace
} // namespace Vedevuz

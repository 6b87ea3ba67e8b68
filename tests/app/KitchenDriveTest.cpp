// The whole kitchen driven headless over the shipped assets with a finger: the warm-up feed, then
// scripted presses and releases that make every burger result, with the plate, the exhaust and
// the next plate in between.
#include "KitchenDriver.h"

#include "game/kitchen/MissEffect.h"
#include "game/level/GameStateHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vedevuz {
namespace {

using Testing::KitchenDriver;

constexpr int kSeconds = 60; // frames per second of the driver

class KitchenDriveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Driver.Started()) << "the program did not reach the level procedure";
        ASSERT_TRUE(m_Driver.BuildKitchen()) << "the kitchen did not get ready for the player";
    }

    // Holds until the top bun lies on the plate; false when it never comes.
    bool HoldUntilTopBun() {
        if (!m_Driver.FingerDown()) m_Driver.Press();
        return m_Driver.RunUntil([this] { return m_Driver.TopBunOnPlate(); }, 60 * kSeconds);
    }
    // Frames until a burger result arrives; false when none does.
    bool WaitForBurger(std::size_t count) {
        return m_Driver.RunUntil([this, count] { return m_Driver.Burgers().size() >= count; }, 10 * kSeconds);
    }
    // Frames until the next plate is in place and the kitchen waits for the finger again.
    bool WaitForNextPlate() {
        return m_Driver.RunUntil([] { return GameStateHelper::GameState() == GameState::Pause; }, 20 * kSeconds);
    }

    // Whether a miss mark is shown in the kitchen.
    static bool MissMarkShown() {
        const std::vector<EntityLogic*> shown = GameEntry::Entity().GetAllLoadedEntities();
        return std::any_of(shown.begin(), shown.end(),
                           [](const EntityLogic* e) { return dynamic_cast<const MissEffect*>(e) != nullptr; });
    }

    KitchenDriver m_Driver;
};

TEST(KitchenWarmUp, FeedReleasesTheTargetCountAtFixedSpeedWithoutReadingInput) {
    KitchenDriver driver;
    ASSERT_TRUE(driver.Started());
    ASSERT_TRUE(driver.BuildKitchen(/*pressDuringFeed=*/true));
    ConveyorLayoutHelper& layout = driver.Layout();
    EXPECT_EQ(driver.FeedReleasesAtStart(), 0);
    EXPECT_EQ(layout.ReleasedCount(), layout.AutoSettingCount());
    ASSERT_FALSE(driver.FeedSpeeds().empty());
    for (float speed : driver.FeedSpeeds()) EXPECT_FLOAT_EQ(speed, 15.0f);
    EXPECT_TRUE(driver.Burgers().empty()) << "no input is read during the feed";
    EXPECT_EQ(layout.AutoCount(), -1);
    EXPECT_EQ(GameStateHelper::GameMode(), GameMode::Common);
    EXPECT_TRUE(GameStateHelper::IsUsingOriginal()) << "the scene's speed applies again after the feed";
}

TEST_F(KitchenDriveTest, HoldingUntilTheTopBunAndLiftingOnceIsPerfect) {
    ASSERT_TRUE(HoldUntilTopBun());
    const auto stack = m_Driver.Layout().PlateStack();
    Plate* plate = m_Driver.Background()->GetCurrentPlate();
    m_Driver.Release();
    ASSERT_TRUE(WaitForBurger(1));
    const Testing::CookedBurger& burger = m_Driver.Burgers()[0];
    EXPECT_EQ(burger.Flag, MakingFlag::Perfect);
    EXPECT_TRUE(burger.HasPlate);
    // Top bun first, the first ingredient last.
    ASSERT_EQ(burger.Ids.size(), stack.size());
    EXPECT_EQ(burger.Ids.front(), KitchenDriver::kTopBun);
    EXPECT_EQ(burger.Ids.back(), stack.front());
    EXPECT_TRUE(m_Driver.Layout().PlateStack().empty());
    EXPECT_EQ(GameStateHelper::GameState(), GameState::InternalPause);

    // Flag, bounce, then the desk brings the next plate and the kitchen waits for the finger.
    ASSERT_TRUE(WaitForNextPlate());
    EXPECT_NE(m_Driver.Background()->GetCurrentPlate(), plate);
    EXPECT_EQ(m_Driver.Burgers().size(), 1u);
    EXPECT_FALSE(MissMarkShown());
}

TEST_F(KitchenDriveTest, AnEarlyLiftBreaksTheRunAndTheBurgerIsOnlySuccessful) {
    m_Driver.Press();
    ASSERT_TRUE(m_Driver.RunUntil([this] { return !m_Driver.Layout().PlateStack().empty(); }, 30 * kSeconds));
    ASSERT_FALSE(m_Driver.TopBunOnPlate());
    m_Driver.Release();
    ASSERT_TRUE(WaitForBurger(1));
    EXPECT_EQ(m_Driver.Burgers()[0].Flag, MakingFlag::Breaking);
    EXPECT_EQ(GameStateHelper::GameState(), GameState::Pause);

    // A second lift before the top bun fires nothing.
    m_Driver.Press();
    m_Driver.Frames(2);
    if (!m_Driver.TopBunOnPlate()) {
        m_Driver.Release();
        m_Driver.Frames(3);
        EXPECT_EQ(m_Driver.Burgers().size(), 1u);
    }

    ASSERT_TRUE(HoldUntilTopBun());
    m_Driver.Release();
    ASSERT_TRUE(WaitForBurger(2));
    EXPECT_EQ(m_Driver.Burgers()[1].Flag, MakingFlag::Successful);
    EXPECT_EQ(m_Driver.Burgers()[1].Ids.front(), KitchenDriver::kTopBun);
}

TEST_F(KitchenDriveTest, HoldingPastTheTopBunSpoilsTheBurgerAndTheExhaustTakesIt) {
    ASSERT_TRUE(HoldUntilTopBun());
    const std::size_t onPlate = m_Driver.Background()->GetCurrentPlate()->GetChildResources().size();
    // Keep holding: the next ingredient lands on the finished burger.
    ASSERT_TRUE(WaitForBurger(1));
    const Testing::CookedBurger& burger = m_Driver.Burgers()[0];
    EXPECT_EQ(burger.Flag, MakingFlag::Failure);
    EXPECT_FALSE(burger.HasPlate);
    EXPECT_TRUE(burger.Ids.empty());
    EXPECT_TRUE(m_Driver.Layout().PlateStack().empty());
    EXPECT_EQ(m_Driver.Layout().CookCountValue(), 0);
    EXPECT_TRUE(m_Driver.RunUntil(MissMarkShown, 10)) << "the failure is marked over the plate";
    // The spoiling ingredient is still drawn on the plate before the exhaust empties it.
    Plate* plate = m_Driver.Background()->GetCurrentPlate();
    ASSERT_TRUE(m_Driver.RunUntil([&] { return plate->GetChildResources().size() > onPlate; }, kSeconds));

    m_Driver.Release();
    ASSERT_TRUE(m_Driver.RunUntil([&] { return plate->GetChildResources().empty(); }, 10 * kSeconds));
    ASSERT_TRUE(WaitForNextPlate());
    EXPECT_NE(m_Driver.Background()->GetCurrentPlate(), plate);
    EXPECT_EQ(m_Driver.Burgers().size(), 1u) << "a spoiled burger has no finishing sequence";
}

TEST_F(KitchenDriveTest, TheResultScoreTakesTheSceneAndConveyorBonusOnce) {
    ASSERT_TRUE(HoldUntilTopBun());
    m_Driver.Release();
    ASSERT_TRUE(WaitForBurger(1));
    m_Driver.Frames(2);
    ProcedureMain& level = m_Driver.LevelProcedure();
    const int total = level.TotalScore();
    ASSERT_GT(total, 0);
    // Scene 1 has no score factor and the starting conveyor no bonus.
    EXPECT_EQ(level.FinalScore(), total);
    // The golden conveyor adds 0.12: the total is multiplied once, rounded half to even.
    GameEntry::PersistentData().SetUsedDecoration(DecorationType::Conveyor, 1004);
    EXPECT_EQ(level.FinalScore(), static_cast<int>(std::nearbyint(static_cast<float>(total) * 1.12f)));
    EXPECT_EQ(level.CurrentResult().TotalScore, total) << "per-burger figures stay as they are";
}

TEST_F(KitchenDriveTest, ThePauseDialogStopsTheTimerUntilContinue) {
    ProcedureMain& level = m_Driver.LevelProcedure();
    ASSERT_TRUE(level.GameStarted());
    m_Driver.Frames(30);
    const float before = level.RemainingTime();
    EXPECT_LT(before, 60.0f);
    ASSERT_TRUE(m_Driver.ClickButton("Button_Pause"));
    ASSERT_TRUE(m_Driver.RunUntil([] { return GameStateHelper::GameState() == GameState::RealPause; }, kSeconds));
    const float paused = level.RemainingTime();
    m_Driver.Frames(2 * kSeconds);
    EXPECT_FLOAT_EQ(level.RemainingTime(), paused);
    ASSERT_TRUE(m_Driver.RunUntil([this] { return m_Driver.ClickButton("Button_Continue"); }, kSeconds));
    ASSERT_TRUE(m_Driver.RunUntil([] { return GameStateHelper::GameState() != GameState::RealPause; }, kSeconds));
    m_Driver.Frames(kSeconds);
    EXPECT_LT(level.RemainingTime(), paused - 0.9f);
}

TEST_F(KitchenDriveTest, InCrazyEveryTopBunEndsTheBurgerOnArrival) {
    // Perfect burgers fill the Crazy meter.
    for (int i = 0; GameStateHelper::GameMode() != GameMode::Crazy; ++i) {
        ASSERT_LT(i, 60 * kSeconds) << "no Crazy phase after a minute of perfect burgers";
        m_Driver.PlayPerfectFrame();
    }
    if (m_Driver.FingerDown()) m_Driver.Release();
    EXPECT_FLOAT_EQ(GameStateHelper::GetSpeed(), 15.0f);
    const std::size_t before = m_Driver.Burgers().size();
    ASSERT_TRUE(WaitForBurger(before + 1));
    const Testing::CookedBurger& burger = m_Driver.Burgers()[before];
    EXPECT_EQ(burger.Flag, MakingFlag::CrazyPerfect);
    EXPECT_TRUE(burger.HasPlate);
    ASSERT_FALSE(burger.Ids.empty());
    EXPECT_EQ(burger.Ids.front(), KitchenDriver::kTopBun);
    // Without a finger the kitchen runs on by itself once the next plate is in.
    ASSERT_TRUE(m_Driver.RunUntil([] { return GameStateHelper::GameState() == GameState::Running; }, 20 * kSeconds));
    ASSERT_TRUE(WaitForBurger(before + 2));
    EXPECT_EQ(m_Driver.Burgers()[before + 1].Flag, MakingFlag::CrazyPerfect);
}

} // namespace
} // namespace Vedevuz

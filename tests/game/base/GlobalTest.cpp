// The process-wide globals: the statistics timer, the burger pictures, scores and flags.
#include "engine/objects/GameObject.h"
#include "game/base/Global.h"
#include "game/shell/GameContextFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vedevuz {
namespace {

// Exercises the state that Global keeps for the whole process: one timer handle, a capped list of
// picture pointers, scores by level and a few flags. The list holds plain pointers, so the tests
// own their objects, either directly or through a parent. InitUIBurgers clears the list between
// levels, while Reset puts back the rest as well.
class GlobalTest : public ShellTesting::GameContextFixture {};

TEST_F(GlobalTest, StartTimerRegistersOneLoopedTimerOnly) {
    EXPECT_FALSE(Global::SDKTimer().has_value());
    // Taken as a baseline, so timers registered by others do not disturb the count.
    const std::size_t before = GameEntry::Timer().Count();
    int periods = 0;
    Global::StartTimer([&periods] { ++periods; });
    ASSERT_TRUE(Global::SDKTimer().has_value());
    const int handle = *Global::SDKTimer();
    // The second call must leave the first registration alone. Its callback reports a failure if
    // it ever runs, which would catch a replaced timer even with an unchanged count.
    Global::StartTimer([] { ADD_FAILURE() << "a second timer was registered"; });
    EXPECT_EQ(GameEntry::Timer().Count(), before + 1);
    EXPECT_EQ(*Global::SDKTimer(), handle);
    // Looped in game time: it is still there after several periods, each run once.
    for (int i = 0; i < 5; ++i) RunFrame(Global::kSDKTimerSeconds);
    EXPECT_TRUE(GameEntry::Timer().HasTimer(handle));
    // Each of the five frames advances by exactly one period, so five calls are due from the first
    // callback.
    EXPECT_EQ(periods, 5);
}

TEST_F(GlobalTest, BurgerPicturesStopAtFiftyAndInitEmptiesThem) {
    std::vector<std::unique_ptr<GameObject>> pictures;
    for (int i = 0; i < 60; ++i) pictures.push_back(std::make_unique<GameObject>("Burger" + std::to_string(i)));
    int added = 0;
    // AddUIBurger tells by its result whether it took the picture. Of 60 offers the first 50 count
    // 1 and the last 10 count 0.
    for (auto& picture : pictures) added += Global::AddUIBurger(picture.get()) ? 1 : 0;
    EXPECT_EQ(added, Global::UIBurgerMaxCount);
    ASSERT_EQ(Global::UIBurgers().size(), 50u);
    EXPECT_EQ(Global::UIBurgers().front(), pictures[0].get());
    // The last entry is number 49, so a full list turns newcomers away and does not push out older
    // pictures.
    EXPECT_EQ(Global::UIBurgers().back(), pictures[49].get());

    Global::InitUIBurgers();
    EXPECT_TRUE(Global::UIBurgers().empty());
    // The list was just emptied and has room, so the refusal comes from the null pointer and not
    // from the cap.
    EXPECT_FALSE(Global::AddUIBurger(nullptr));
    EXPECT_TRUE(Global::UIBurgers().empty());
}

TEST_F(GlobalTest, InitDestroysTheLastLevelsPicturesInTheirTree) {
    GameObject holder("UIBurgers");
    Global::AddUIBurger(&holder.AddChild("Burger0"));
    Global::AddUIBurger(&holder.AddChild("Burger1"));
    GameObject loose("Loose");
    Global::AddUIBurger(&loose);
    Global::InitUIBurgers();
    // Init removed both children from their parent. Pointers to them kept elsewhere are dangling
    // from here on.
    EXPECT_EQ(holder.ChildCount(), 0u);
    EXPECT_TRUE(Global::UIBurgers().empty());
    EXPECT_EQ(loose.Name(), "Loose"); // an object outside any tree is its owner's to keep
}

TEST_F(GlobalTest, LevelScoresFlagsAndReset) {
    EXPECT_EQ(Global::GetLevelPrevScore(3), 0);
    Global::SetLevelPrevScore(3, 1200);
    EXPECT_EQ(Global::GetLevelPrevScore(3), 1200);
    // A level without a stored score reads as 0, and storing one for level 3 leaves level 4 alone.
    EXPECT_EQ(Global::GetLevelPrevScore(4), 0);

    Global::RestartGame();
    EXPECT_TRUE(Global::RestartFlag());
    Global::Restarted();
    EXPECT_FALSE(Global::RestartFlag());

    // Every value is moved off its default first, otherwise the checks after Reset would pass even
    // if Reset did nothing.
    Global::SetSDKOfflineNotified(true);
    Global::SetOfflineFormShown(true);
    Global::SetPlayDaySent(true);
    Global::SetRewardCDTimes(3);
    Global::RestartGame();
    Global::StartTimer([] {});
    GameObject picture("Burger");
    Global::AddUIBurger(&picture);

    Global::Reset();
    EXPECT_FALSE(Global::SDKOfflineNotified());
    EXPECT_FALSE(Global::OfflineFormShown());
    EXPECT_FALSE(Global::PlayDaySent());
    EXPECT_EQ(Global::RewardCDTimes(), 0);
    EXPECT_FALSE(Global::RestartFlag());
    EXPECT_FALSE(Global::SDKTimer().has_value());
    EXPECT_TRUE(Global::UIBurgers().empty());
    // Asks the collection itself, because GetLevelPrevScore gives 0 both for a missing level and
    // for a stored 0.
    EXPECT_TRUE(Global::LevelPrevScore().empty());
}

} // namespace
} // namespace Vedevuz

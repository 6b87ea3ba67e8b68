// The economy formulas: offline coins, play time, perfect-burger time, the affordable-ingredient
// flag, level-end coins and the tutorial gate they share.
#include "engine/core/Log.h"
#include "game/data/DRMaterail.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRParam.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRScene.h"
#include "game/data/ParamSetting.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/progress/BurgerUtility.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContextFixture.h"
#include "game/shell/TableRows.h"

#include <gtest/gtest.h>

#include <limits>

namespace Vedevuz {
namespace {

using ShellTesting::MaterailRow;
using ShellTesting::ParamRow;
using ShellTesting::Row;
using ShellTesting::SceneRow;

// Each test builds only the small tables it needs, writes levels, coins and the guide step through
// the player data, then compares the results of BurgerUtility with numbers worked out by hand. A
// missing row is therefore a deliberate input that drives a fallback. The guide step gates the
// play-time and perfect-time upgrades but not the offline coins. Where a test swaps the parameter
// table, it resets ParamSetting first. Errors logged during a test are collected, so a test can
// tell a reported fallback from a silent one.
class BurgerUtilityTest : public ShellTesting::GameContextFixture {
protected:
    PersistentDataComponent& Data() { return GameEntry::PersistentData(); }

    // Collects the error messages written while the test runs.
    std::vector<std::string> m_Errors;
    // The sink writes into m_Errors, so it is declared after it: members are built in declaration
    // order and destroyed in reverse, which keeps the vector alive as long as the sink.
    ScopedLogSink m_Sink{[this](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) m_Errors.push_back(message);
    }};
};

TEST_F(BurgerUtilityTest, ExtraBonusIsHeldBackOnlyInGuideStepsOneToThree) {
    // The gate is a closed range and not a "below 4" test: 0 and -1 lie under the range and still
    // grant the bonus, as 4 and 5 do above it.
    const std::pair<int, bool> cases[] = {{1, false}, {2, false}, {3, false}, {0, true}, {4, true}, {5, true}, {-1, true}};
    for (const auto& [step, bonus] : cases) {
        Data().SetGuideStep(step);
        EXPECT_EQ(PlayerGuidHelper::GetExtarBonus(), bonus) << "step " << step;
    }
}

// No guide step is stored here, so the default step 1 is read, and that falls inside the held-back
// range.
TEST_F(BurgerUtilityTest, ExtraBonusOfAFreshInstallIsHeldBack) { EXPECT_FALSE(PlayerGuidHelper::GetExtarBonus()); }

TEST_F(BurgerUtilityTest, OfflineCoinsCountWholeUnitsUpToTheLimitAndRoundUp) {
    CreateTable<DRParam>(ParamRow(1, "Offline_Active", "10") + ParamRow(2, "Offline_Limit", "3600"));
    CreateTable<DROfflineCoinUpgrade>(Row({"0", "1", "0"}) + Row({"1", "1.5", "100"}));
    Data().SetOfflineLevel(1);
    // The time is cut to whole units before the factor applies. 95 s gives 9 units and 13.5 coins;
    // multiplying first would give 9.5 x 1.5 = 14.25 and round up to 15.
    const std::pair<int, int> cases[] = {
        {95, 14},   // 9 units x 1.5 = 13.5, rounded up
        {7200, 540}, // the limit: 360 units x 1.5
        {3600, 540}, {3609, 540},
        {9, 0},    // less than one unit
        {10, 2},   // 1.5 rounded up
        {0, 0}, {-30, 0},
    };
    for (const auto& [seconds, coins] : cases)
        EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(seconds), coins) << seconds << " s";
    // Time past the limit and negative time are normal input here, so neither may log an error.
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(BurgerUtilityTest, OfflineCoinsFallBackToTenSecondsAnHourAndFactorOne) {
    CreateTable<DRParam>(ParamRow(1, "Other", "1"));
    Data().SetOfflineLevel(3); // no upgrade table at all
    // The parameter table exists but holds neither offline row. 7200 s is cut to the default 3600
    // s, which at 10 s a unit gives 360 coins.
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(7200), 360);
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(95), 9);
}

TEST_F(BurgerUtilityTest, OfflineCoinsWithAMissingUpgradeRowUseFactorOne) {
    CreateTable<DRParam>(ParamRow(1, "Offline_Active", "20"));
    CreateTable<DROfflineCoinUpgrade>(Row({"1", "2", "100"}) + Row({"3", "4", "300"}));
    Data().SetOfflineLevel(2); // a gap in the ladder
    // Neighbouring rows do not fill a gap: 100 / 20 = 5 units stay 5 coins, where row 1 would give
    // 10 and row 3 would give 20.
    EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(100), 5);
}

// A saved level above the ladder (an older save, a shortened table) keeps the top row's effect.
TEST_F(BurgerUtilityTest, ALevelAboveTheLaddersTopGivesTheTopRowsEffect) {
    CreateTable<DRParam>(ParamRow(1, "Offline_Active", "20"));
    CreateTable<DRScene>(SceneRow(1, "2.0", 60));
    CreateTable<DROfflineCoinUpgrade>(Row({"1", "2", "100"}) + Row({"2", "3", "200"}));
    CreateTable<DRPlayTimeUpgrade>(Row({"1", "2.5", "100"}) + Row({"2", "7.5", "200"}));
    CreateTable<DRPerfectTimeUpgrade>(Row({"1", "0.5", "1.5", "100"}) + Row({"2", "0.75", "2", "200"}));
    const DRScene& scene = *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(1);
    // Step 0 opens the guide gate. With the fresh default of 1, both time upgrades would be
    // withheld whatever the level.
    Data().SetGuideStep(0);
    // Level 2 is the top row itself, 3 is just past it and 40 far past it, and all three must
    // agree.
    for (const int level : {2, 3, 40}) {
        SCOPED_TRACE(level);
        Data().SetOfflineLevel(level);
        Data().SetChallengeTimeLevel(level);
        Data().SetPerfectLevel(level);
        // 100 / 20 = 5 units times the top row's factor 3. A fallback to factor 1 would give 5.
        EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(100), 15);
        EXPECT_FLOAT_EQ(BurgerUtility::GetPlayTime(scene), 67.5f);
        ASSERT_TRUE(BurgerUtility::GetPerfectTimeAdd().has_value());
        EXPECT_EQ(*BurgerUtility::GetPerfectTimeAdd(), (HbRangeFloat{0.75f, 2.0f}));
    }
}

TEST_F(BurgerUtilityTest, AnOfflineUnitThatIsMissingOrNotAPositiveIntegerIsReportedAndTenSecondsUsed) {
    // Nothing in the table but the limit: the row is missing.
    const std::pair<const char*, const char*> cases[] = {{"0", "0"}, {"-5", "-5"}, {"abc", "abc"}, {"", "missing"}};
    for (const auto& [value, shown] : cases) {
        SCOPED_TRACE(shown);
        m_Errors.clear();
        // The table changes in every round, so ParamSetting is reset before the next one is
        // created; nothing kept from the previous round may answer for the new value.
        ParamSetting::Reset();
        // An empty value means that the row is left out altogether, and the log is then expected
        // to say "missing" instead of quoting a value.
        const std::string unit = *value != '\0' ? ParamRow(2, "Offline_Active", value) : std::string();
        CreateTable<DRParam>(ParamRow(1, "Offline_Limit", "3600") + unit);
        EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(100), 10);
        // The limit row is still valid, so only the unit falls back: 10800 s is cut to 3600 s,
        // which makes 360 units of 10 s.
        EXPECT_EQ(BurgerUtility::GetDeactiveRewardCoinCount(10800), 360);
        // Both calls above must log. The failure is not remembered after the first use.
        ASSERT_EQ(m_Errors.size(), 2u) << "one line per use";
        EXPECT_NE(m_Errors[0].find("Offline_Active"), std::string::npos);
        EXPECT_NE(m_Errors[0].find(shown), std::string::npos) << m_Errors[0];
    }
}

TEST_F(BurgerUtilityTest, PlayTimeAddsTheUpgradeOnlyOnceTheGuideGrantsBonuses) {
    CreateTable<DRScene>(SceneRow(1, "2.0", 60));
    CreateTable<DRPlayTimeUpgrade>(Row({"2", "7.5", "100"}));
    const DRScene& scene = *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(1);
    Data().SetChallengeTimeLevel(2);
    const std::pair<int, float> cases[] = {{1, 60.0f}, {2, 60.0f}, {3, 60.0f}, {4, 67.5f}, {0, 67.5f}};
    for (const auto& [step, seconds] : cases) {
        Data().SetGuideStep(step);
        EXPECT_FLOAT_EQ(BurgerUtility::GetPlayTime(scene), seconds) << "step " << step;
    }
    // The loop ended on step 0, so the gate is open and only the missing row can explain the plain
    // 60 seconds.
    Data().SetChallengeTimeLevel(1); // no row for this level (a gap under row 2)
    EXPECT_FLOAT_EQ(BurgerUtility::GetPlayTime(scene), 60.0f);
}

TEST_F(BurgerUtilityTest, PerfectTimeRangeComesFromTheUpgradeOnceTheGuideGrantsBonuses) {
    CreateTable<DRPerfectTimeUpgrade>(Row({"1", "0.5", "1.5", "100"}));
    Data().SetPerfectLevel(1);
    Data().SetGuideStep(2);
    // The row for level 1 exists, so the empty result comes from the gate alone.
    EXPECT_FALSE(BurgerUtility::GetPerfectTimeAdd().has_value());
    Data().SetGuideStep(4);
    ASSERT_TRUE(BurgerUtility::GetPerfectTimeAdd().has_value());
    EXPECT_EQ(*BurgerUtility::GetPerfectTimeAdd(), (HbRangeFloat{0.5f, 1.5f}));
    // The gate is open now, but no row exists for level 0. Below the ladder there is no range at
    // all, while above it the top row applies.
    Data().SetPerfectLevel(0);
    EXPECT_FALSE(BurgerUtility::GetPerfectTimeAdd().has_value());
}

TEST_F(BurgerUtilityTest, ShopBadgeNeedsALockedAffordableCoinIngredientOfAnOpenSceneUpToTheCurrentLevel) {
    // 1: free; 2: diamonds; 3: coins 50 in scene 1; 4: coins 80 in scene 2.
    CreateTable<DRMaterail>(MaterailRow(1, 1, 0, "") + MaterailRow(2, 1, 2, "5") + MaterailRow(3, 1, 1, "50") +
                            MaterailRow(4, 2, 1, "80"));
    struct Case {
        const char* What;
        int Coins;
        int CurrentLevel;
        bool Scene2Locked;
        bool Item3Locked;
        bool Expected;
    };
    // The 49 coins of the first case would cover the 5 of item 2, so a check that ignored the
    // currency would wrongly answer true. The second case shows that a balance equal to the price
    // is enough.
    const Case cases[] = {
        {"coins below every price", 49, 2, false, true, false},
        {"exactly the price of item 3", 50, 1, true, true, true},
        {"item 3 bought, item 4 beyond the current level", 100, 1, false, false, false},
        {"item 3 bought, item 4 in an open scene", 100, 2, false, false, true},
        {"item 3 bought, item 4's scene locked", 100, 2, true, false, false},
    };
    for (const Case& c : cases) {
        // A fresh component for each case: the read cache would otherwise keep earlier flags.
        Data().Clear();
        // Clear also empties the store, so every input of the case has to be set after it.
        Data().SetCoinCount(c.Coins);
        Data().SetCurrentLevel(c.CurrentLevel);
        Data().SetLevelLockState(2, c.Scene2Locked);
        // Item 4 gets no flag of its own and counts as locked by default, which the fourth case
        // depends on.
        Data().SetMaterialLockState(3, c.Item3Locked);
        EXPECT_EQ(BurgerUtility::GetBurgerShowTipCounter(), c.Expected) << c.What;
    }
}

TEST_F(BurgerUtilityTest, ShopBadgeTakesScenesAboveOneAsLockedAndItemsAsLockedByDefault) {
    CreateTable<DRMaterail>(MaterailRow(4, 2, 1, "80") + MaterailRow(5, 1, 1, "90"));
    Data().SetCoinCount(100);
    Data().SetCurrentLevel(2);
    EXPECT_TRUE(BurgerUtility::GetBurgerShowTipCounter()) << "item 5 of scene 1, locked by default";
    // Item 4 is still locked, costs 80 of the 100 coins and belongs to the current level, so only
    // the default lock of scene 2 can turn the answer to false.
    Data().SetMaterialLockState(5, false);
    EXPECT_FALSE(BurgerUtility::GetBurgerShowTipCounter()) << "scene 2 reads as locked by default";
}

TEST_F(BurgerUtilityTest, LevelCoinsFollowThePowerFormulaRoundedHalfToEven) {
    // The three numbers are exponent, divisor and addend: score ^ a / b + c. For "2,1000,0.5" and
    // score 100 this is 10000 / 1000 + 0.5 = 10.5. The addend joins before rounding, and the tie
    // goes to the even 10.
    const std::pair<const char*, std::pair<int, int>> table[] = {
        {"1,2,0", {0, 0}},         // 0 / 2 + 0
        {"1,2,-3", {0, 0}},        // negative gives 0
        {"1,2,0", {5, 2}},         // 2.5 to even
        {"1,2,0", {7, 4}},         // 3.5 to even
        {"1,2,0", {9, 4}},         // 4.5 to even
        {"2,1000,0.5", {100, 10}}, // 10 + 0.5 = 10.5 to even
        {"0.5,1,0", {10000, 100}}, // square root
        {"1,10,1.5", {10, 2}},     // 2.5 to even
        {"1,1,-100", {50, 0}},     // -50 gives 0
        {"1,4,0.25", {1, 0}},      // 0.5 to even
    };
    for (const auto& [para, scoreCoins] : table) {
        ParamSetting::Reset();
        CreateTable<DRParam>(ParamRow(1, "Game_Coin_FomulaPara", para));
        EXPECT_EQ(BurgerUtility::GetLevelCoins(scoreCoins.first), scoreCoins.second) << para << " score " << scoreCoins.first;
    }
    // A negative result is cut to 0 as an ordinary outcome and is not reported.
    EXPECT_TRUE(m_Errors.empty());
}

TEST_F(BurgerUtilityTest, LevelCoinsWithAMissingOrMalformedParameterAreReportedAndZero) {
    // The three values cover an empty parameter, too few numbers and a part that is not a number.
    for (const char* value : {"", "1,2", "1,x,0"}) {
        ParamSetting::Reset();
        m_Errors.clear();
        CreateTable<DRParam>(ParamRow(1, "Game_Coin_FomulaPara", value));
        EXPECT_EQ(BurgerUtility::GetLevelCoins(1000), 0) << value;
        ASSERT_EQ(m_Errors.size(), 1u) << value;
        EXPECT_NE(m_Errors[0].find("Game_Coin_FomulaPara"), std::string::npos);
    }
    ParamSetting::Reset();
    m_Errors.clear();
    // Here the row itself is absent, which must end like a malformed value: 0 coins and one error.
    CreateTable<DRParam>(ParamRow(1, "Other", "1"));
    EXPECT_EQ(BurgerUtility::GetLevelCoins(1000), 0);
    EXPECT_EQ(m_Errors.size(), 1u);
}

TEST_F(BurgerUtilityTest, LevelCoinsBeyondTheIntegerRangeSaturateAndAnInfiniteOrUndefinedResultPaysNothing) {
    struct Case {
        const char* Para;
        int Score;
        int Coins;
        bool Logged;
    };
    // The result has to be tested for being finite before it is limited to the integer range.
    // Otherwise an infinite result would pay the maximum, and an undefined one has no integer
    // value to convert to.
    const Case cases[] = {
        {"3,1,0", 2000000, std::numeric_limits<int>::max(), false}, // 8e18: finite, saturated
        {"1000,1,0", 10, 0, true},                                  // 1e1000: infinite
        {"1,0,0", 10, 0, true},                                     // divided by 0
        {"0.5,1,0", -4, 0, true},                                   // square root of a negative score
    };
    for (const Case& c : cases) {
        ParamSetting::Reset();
        m_Errors.clear();
        CreateTable<DRParam>(ParamRow(1, "Game_Coin_FomulaPara", c.Para));
        EXPECT_EQ(BurgerUtility::GetLevelCoins(c.Score), c.Coins) << c.Para;
        EXPECT_EQ(m_Errors.size(), c.Logged ? 1u : 0u) << c.Para;
    }
}

} // namespace
} // namespace Vedevuz

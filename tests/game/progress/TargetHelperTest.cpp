// Targets of a scene and the data effects of unlocking: current target, newly reached targets
// and their stored states, thresholds and progress, scene unlocks by target, score and
// diamonds, and shop purchases of ingredients and decorations.
#include "engine/core/Log.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/TargetHelper.h"
#include "game/shell/GameContextFixture.h"
#include "game/shell/TableRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using ShellTesting::MaterailRow;
using ShellTesting::Row;

// A "Target" row with condition "type,value" and reward "type,value".
std::string Target(int id, int sceneId, const std::string& condition, const std::string& reward, int layout = 1) {
    // The cells are positional. The layout is the sixth one and comes back through
    // ConveyorLayoutId(); condition and reward go in unparsed, so a test can also pass a malformed
    // pair such as "0,x".
    return Row({std::to_string(id), std::to_string(sceneId), "asset", condition, reward, std::to_string(layout), "0"});
}

// A "Scene" row with the unlock cells the tests vary.
std::string Scene(int id, UnLockType type, const std::string& unLockValue, int diamonds) {
    // The unlock type is written as the number behind the enum value. The unlock value stays text
    // because an empty cell is a case of its own, and the diamond price has its own cell,
    // independent of the unlock type.
    return Row({std::to_string(id), std::to_string(static_cast<int>(type)), unLockValue, "2.0", "60", "5", "0.1", "1.0",
                "5,3,2", "1", "2,4", "1,2", "1,2", "1,2", "Scene_" + std::to_string(id), std::to_string(diamonds), "scene",
                "desk", "deskMaterial", "1"});
}

// A "Decoration" row of type Flag with the unlock cells the tests vary.
std::string Decoration(int id, UnLockType type, const std::string& unLockValue) {
    // The second cell, "3", is what makes the row a Flag. The unlock value is both the price and,
    // when empty, the sign that there is none.
    return Row({std::to_string(id), "3", "Name", "Func", "Desc", "image", "1", "0", std::to_string(static_cast<int>(type)),
                unLockValue, "0"});
}

// The order of the list is kept, so comparing the result with a vector checks the sequence as well
// as the membership.
std::vector<int> Ids(const std::vector<const DRTarget*>& targets) {
    std::vector<int> ids;
    for (const DRTarget* target : targets) ids.push_back(target->Id());
    return ids;
}

// Shared ground for the target and unlock tests: five scenes that differ in how they open, access
// to the player data and its store, and a log sink that keeps the errors a test provokes.
class TargetHelperTest : public ShellTesting::GameContextFixture {
protected:
    void SetUp() override {
        GameContextFixture::SetUp();
        // Scene 1 needs no unlock, scene 2 has a price but no score value, scene 3 has both (500
        // points, 80 diamonds), scene 4 has a negative price, and scene 5 is a coin unlock whose
        // 900 must not be taken for a score.
        CreateTable<DRScene>(Scene(1, UnLockType::UnNecessary, "", 0) + Scene(2, UnLockType::TargetUnlock, "", 50) +
                             Scene(3, UnLockType::TargetUnlock, "500", 80) + Scene(4, UnLockType::DiamondUnlock, "", -5) +
                             Scene(5, UnLockType::GoldenUnlock, "900", 0));
    }

    // The caches and the store are two places: Data() goes through the component, while the tests
    // read Store() by literal key to prove that a change was written and not just cached.
    PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
    // A fresh install: empty caches and an empty store.
    void ResetPlayerData() { Data().Clear(); }
    // The row is dereferenced without a check, so the id must be one of the scenes 1 to 5 created
    // in SetUp.
    const DRScene& SceneRow(int id) { return *GameEntry::DataTable().GetDataTable<DRScene>()->GetDataRow(id); }
    // The lock flag as stored (absent reads as locked).
    bool StoredLocked(const std::string& key) { return Store().GetInt(key, 1) != 0; }

    // Declared before m_Sink because the sink's callback writes into it: members are destroyed in
    // reverse order, so the sink goes first and never sees a dead vector.
    std::vector<std::string> m_Errors;
    // Messages below Error are dropped, so a test that expects no errors still allows warnings.
    ScopedLogSink m_Sink{[this](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) m_Errors.push_back(message);
    }};
};

// ---- current target ----

TEST_F(TargetHelperTest, CurrentTargetIsTheFirstThresholdAboveTheBestScoreElseTheLast) {
    // Scene 2 in neither Id nor threshold order; scene 1's targets must not interfere.
    CreateTable<DRTarget>(Target(21, 2, "2,300", "0,10", 7) + Target(22, 2, "0,100", "0,10", 6) +
                          Target(23, 2, "2,600", "2,3", 8) + Target(11, 1, "0,200", "0,10", 9));
    // Scene 1 is made the current level with a best of 10000. Were that score used instead of
    // scene 2's own, every case below would give the last target, 23.
    Data().SetCurrentLevel(1);
    Data().SetLevelHighestScore(1, 10000);
    // By threshold the targets are 22 (100), 21 (300) and 23 (600). The comparison is strict: a
    // best of 299 gives 21, but 300 is no longer below 21's threshold and gives 23. From 600 on no
    // threshold is higher, so the last one stays current.
    const std::pair<int, int> cases[] = {{0, 22},   {99, 22},  {100, 21}, {299, 21}, {300, 23},
                                         {599, 23}, {600, 23}, {650, 23}, {-5, 22}};
    for (const auto& [best, id] : cases) {
        // The last case goes from 650 down to -5 and expects 22, so the setter has to store a
        // lower score too and not keep the maximum.
        Data().SetLevelHighestScore(2, best);
        const DRTarget* current = TargetHelper::GetCurrentTargetInLevel(2);
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Id(), id) << "best " << best;
    }
    // The current target carries the layout of the next play.
    Data().SetLevelHighestScore(2, 650);
    // 650 is past every threshold, so the layout is that of the fallback target 23.
    EXPECT_EQ(TargetHelper::GetCurrentTargetInLevel(2)->ConveyorLayoutId(), 8);
}

TEST_F(TargetHelperTest, EqualThresholdsKeepTheirTableOrder) {
    // Sorted by threshold this gives 30, 32, 31: the two rows at 200 stay as the table has them,
    // not by Id. With a best of 100 the first threshold above is 32's; with 200 there is none
    // above, so the end of the list, 31, is taken.
    CreateTable<DRTarget>(Target(32, 3, "0,200", "0,1") + Target(31, 3, "0,200", "0,1") + Target(30, 3, "0,50", "0,1"));
    Data().SetLevelHighestScore(3, 100);
    EXPECT_EQ(TargetHelper::GetCurrentTargetInLevel(3)->Id(), 32);
    Data().SetLevelHighestScore(3, 200);
    EXPECT_EQ(TargetHelper::GetCurrentTargetInLevel(3)->Id(), 31); // the last of the ordered list
}

TEST_F(TargetHelperTest, ASceneWithoutTargetsHasNoCurrentTargetAndIsReported) {
    CreateTable<DRTarget>(Target(11, 1, "0,200", "0,10"));
    // Scene 4 has a row in the scene table but no target, so the null result comes with an error
    // that names the scene.
    EXPECT_EQ(TargetHelper::GetCurrentTargetInLevel(4), nullptr);
    ASSERT_EQ(m_Errors.size(), 1U);
    EXPECT_NE(m_Errors[0].find("Scene 4"), std::string::npos) << m_Errors[0];
    // Asked after the errors were counted, so the count of one belongs to GetCurrentTargetInLevel
    // alone.
    EXPECT_TRUE(TargetHelper::GetTargets(4).empty());
}

// ---- newly reached targets ----

class FinishedTargetsTest : public TargetHelperTest {
protected:
    // The scenes of the base SetUp are needed here as well, because target 23's reward opens scene
    // 5.
    void SetUp() override {
        TargetHelperTest::SetUp();
        // Scene 2: coins at 300, diamonds at 100, scene 5 opened at 600, a count target at 50.
        CreateTable<DRTarget>(Target(24, 2, "1,50", "0,99") + Target(23, 2, "2,600", "2,5") +
                              Target(21, 2, "0,300", "0,10") + Target(22, 2, "2,100", "1,3") +
                              Target(31, 3, "0,10", "0,1"));
    }
    // The level in the key is fixed to 2. A missing key reads as 0, the same as a stored "not
    // reached", so a test that must tell them apart asks HasKey too.
    int State(int targetId) { return Store().GetInt("Level_2_Target_" + std::to_string(targetId) + "_State", 0); }
};

TEST_F(FinishedTargetsTest, TargetsAreListedByIdAscending) {
    // The table lists them as 24, 23, 21, 22, so the ascending result cannot come from the table
    // order.
    EXPECT_EQ(Ids(TargetHelper::GetTargets(2)), (std::vector<int>{21, 22, 23, 24}));
}

TEST_F(FinishedTargetsTest, ReachedTargetsAreReturnedInIdOrderAndStoredOnce) {
    struct Case {
        int score;
        std::vector<int> reached;
    };
    // One level after another: each target is returned by the first score that meets it.
    const Case levels[] = {
        {99, {}},
        {100, {22}},          // exactly the threshold
        {300, {21}},          // 22 is already reached
        {300, {}},            // the same score again
        {100000, {23}},       // the count target never
    };
    // The player data is not reset between the rows, so their order matters: 100 stores 22, which
    // leaves only 21 for 300, and 100000 finds only 23 still open. Target 24 has the lowest
    // number, 50, but counts something other than the score.
    for (const Case& level : levels)
        EXPECT_EQ(Ids(TargetHelper::GetCurChallengeFinishedTargets(2, level.score)), level.reached) << level.score;
    EXPECT_EQ(State(21), 1);
    EXPECT_EQ(State(22), 1);
    EXPECT_EQ(State(23), 1);
    EXPECT_EQ(State(24), 0);
    // State() would also give 0 for a stored zero; this shows that nothing was written for a
    // target that was not reached.
    EXPECT_FALSE(Store().HasKey("Level_2_Target_24_State"));
    EXPECT_FALSE(Store().HasKey("Level_3_Target_31_State")); // other scenes untouched
}

TEST_F(FinishedTargetsTest, OneHighScoreReachesEveryThresholdBelowIt) {
    // The limit is inclusive: 600 is exactly the threshold of 23, and all three score targets come
    // back from a single call.
    EXPECT_EQ(Ids(TargetHelper::GetCurChallengeFinishedTargets(2, 600)), (std::vector<int>{21, 22, 23}));
}

TEST_F(FinishedTargetsTest, ATargetStoredAsReachedIsNotReturnedAgain) {
    // A score of 300 meets both 21 and 22. With 21 stored beforehand only 22 is new, so the stored
    // state decides and not the score alone.
    Data().SetTargetState(2, 21, 1);
    EXPECT_EQ(Ids(TargetHelper::GetCurChallengeFinishedTargets(2, 300)), (std::vector<int>{22}));
}

TEST_F(FinishedTargetsTest, ReachingASceneUnlockTargetStoresTheSceneOpenAtOnce) {
    // Scene 5 is itself a coin unlock, yet the target's reward "2,5" opens it: the reward does not
    // depend on the scene's own unlock type.
    EXPECT_TRUE(TargetHelper::IsLevelLocked(5));
    // 599 reaches 21 and 22 but stays one point short of 23, so the coin and diamond rewards alone
    // must leave the scene locked.
    TargetHelper::GetCurChallengeFinishedTargets(2, 599);
    EXPECT_TRUE(StoredLocked("Level_5"));
    TargetHelper::GetCurChallengeFinishedTargets(2, 600);
    // In the store itself, so a board closed before its animation ends loses nothing.
    EXPECT_FALSE(StoredLocked("Level_5"));
    EXPECT_FALSE(TargetHelper::IsLevelLocked(5));
}

TEST_F(TargetHelperTest, ATargetWithAnUnreadableConditionIsReportedAndNeverReached) {
    // Row 21 has no value after the condition type and row 22 has one that is not a number. Row 23
    // is sound and must still be reached, so a bad row is skipped and does not end the pass.
    CreateTable<DRTarget>(Target(21, 2, "0", "2,3") + Target(22, 2, "0,x", "0,5") + Target(23, 2, "0,10", "0,5"));
    EXPECT_EQ(Ids(TargetHelper::GetCurChallengeFinishedTargets(2, 1000)), (std::vector<int>{23}));
    // One error for each bad row; the first must name row 21.
    EXPECT_EQ(m_Errors.size(), 2U);
    ASSERT_FALSE(m_Errors.empty());
    EXPECT_NE(m_Errors[0].find("row 21"), std::string::npos) << m_Errors[0];
    // Row 21's reward would open scene 3. The lock shows that an unreadable condition does not
    // count as a threshold of zero.
    EXPECT_TRUE(StoredLocked("Level_3"));
}

// ---- thresholds and progress ----

TEST_F(TargetHelperTest, ThresholdsOfTheBoards) {
    CreateTable<DRTarget>(Target(13, 1, "2,400", "2,2") + Target(11, 1, "0,900", "0,10") + Target(12, 1, "2,100", "1,1") +
                          Target(21, 2, "2,800", "2,3") + Target(22, 2, "2,700", "2,3"));
    // Only conditions of type 2 are listed, in table order: 13 stands before 12 although its
    // threshold is higher, and 11 with type 0 is left out.
    EXPECT_EQ(Ids(TargetHelper::GetHighestScoreTargets(1)), (std::vector<int>{13, 12}));
    // The maximum runs over both condition types here, so row 11's 900 beats the 400 of row 13. A
    // scene without targets gives no value at all, which stays distinct from a threshold of 0.
    EXPECT_EQ(TargetHelper::GetMaxConditionValue(1), 900);
    EXPECT_EQ(TargetHelper::GetMaxConditionValue(4), std::nullopt);
    EXPECT_EQ(TargetHelper::GetSceneUnlockTarget(1)->Id(), 13);
    EXPECT_EQ(TargetHelper::GetSceneUnlockTarget(4), nullptr);
    // The argument is now the scene to be opened, not the one that owns the target: scene 2 is
    // opened by row 13 of scene 1, at 400. A scene that no target opens, such as scene 1, gives 0.
    EXPECT_EQ(TargetHelper::GetSceneUnlockScore(2), 400);
    EXPECT_EQ(TargetHelper::GetSceneUnlockScore(3), 800); // the first of two openers in table order
    EXPECT_EQ(TargetHelper::GetSceneUnlockScore(1), 0);
}

TEST_F(TargetHelperTest, ProgressIsTheShareOfTheSpanClampedToOne) {
    struct Case {
        int score, start, end;
        float progress;
    };
    // 150 in 100..600 is 50 of 500, so 0.1. An empty or reversed span cannot be divided by: it
    // gives 1 for the scores at or above it and 0 for 599 below 600. From INT_MIN to INT_MAX the
    // span is 4294967295, more than an int holds, so the subtraction needs a wider type.
    const Case cases[] = {
        {150, 100, 600, 0.1f}, {600, 100, 600, 1.0f}, {100, 100, 600, 0.0f}, {50, 100, 600, 0.0f},
        {9000, 100, 600, 1.0f}, {600, 600, 600, 1.0f}, {599, 600, 600, 0.0f}, {700, 600, 400, 1.0f},
        {INT_MAX, INT_MIN, INT_MAX, 1.0f}, {0, INT_MIN, INT_MAX, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TargetHelper::GetProgress(c.score, c.start, c.end), c.progress)
            << c.score << " in " << c.start << ".." << c.end;
}

// ---- scene unlocks ----

TEST_F(TargetHelperTest, SceneOneIsAlwaysOpenAndOtherScenesStartLocked) {
    // A stored lock flag for scene 1 must be ignored, whereas for the other scenes the flag
    // decides and a missing one means locked.
    Store().SetInt("Level_1", 1);
    EXPECT_FALSE(TargetHelper::IsLevelLocked(1));
    EXPECT_TRUE(TargetHelper::IsLevelLocked(2));
    Store().SetInt("Level_3", 0);
    EXPECT_FALSE(TargetHelper::IsLevelLocked(3));
}

TEST_F(TargetHelperTest, AReachedSceneIsStoredOpenAndRaisesTheTargetTipForThisRunOnly) {
    TargetHelper::UnlockReachedLevel(SceneRow(2));
    EXPECT_FALSE(StoredLocked("Level_2"));
    EXPECT_TRUE(Data().ShouldShowTargetTip());
    // The tip flag lives in memory only; a key in the store would bring the tip back after a
    // restart.
    EXPECT_FALSE(Store().HasKey("ShouldShowTargetTip"));

    // The tip is already raised by the call above, so the only thing checked for UnlockLevel is
    // the stored flag.
    TargetHelper::UnlockLevel(SceneRow(3));
    EXPECT_FALSE(StoredLocked("Level_3"));
}

TEST_F(TargetHelperTest, UnlockByScoreNeedsThePreviousScenesBestForATargetUnlock) {
    struct Case {
        const char* what;
        int scene;
        int previousBest;
        UnlockResult result;
    };
    const Case cases[] = {
        {"best below the unlock value", 3, 499, UnlockResult::NotEnoughScore},
        {"best equal to the unlock value", 3, 500, UnlockResult::Unlocked},
        {"a TargetUnlock without unlock value stays locked", 2, 100000, UnlockResult::NotEnoughScore},
        {"not a TargetUnlock: the value is no score", 5, 100000, UnlockResult::NotEnoughScore},
        {"scene 1 is open", 1, 0, UnlockResult::AlreadyUnlocked},
    };
    for (const Case& c : cases) {
        // Without the reset an opened scene would carry over, and a later case on the same scene
        // would answer AlreadyUnlocked.
        ResetPlayerData();
        // Scene 1 has no scene before it, so there is no previous best to set.
        if (c.scene > 1) Data().SetLevelHighestScore(c.scene - 1, c.previousBest);
        // The best of the current level must not stand in for the previous scene's.
        Data().SetCurrentLevel(c.scene);
        Data().SetLevelHighestScore(c.scene, 100000);
        EXPECT_EQ(TargetHelper::UnlockLevelByScore(SceneRow(c.scene)), c.result) << c.what;
        // NotEnoughScore is the one result that leaves the scene locked; both other results mean
        // that it is open afterwards.
        EXPECT_EQ(TargetHelper::IsLevelLocked(c.scene), c.result == UnlockResult::NotEnoughScore) << c.what;
    }
}

TEST_F(TargetHelperTest, UnlockByDiamondsTakesThePriceOnlyWhenItIsPaid) {
    struct Case {
        const char* what;
        int scene;
        int diamonds;
        bool open;
        UnlockResult result;
        int diamondsLeft;
        bool lockedAfter;
    };
    // Scene 3 is a TargetUnlock and still sells for 80 diamonds, leaving 20 of 100. Taking scene
    // 4's price of -5 would raise 10 diamonds to 15, so it must be refused before any subtraction.
    const Case cases[] = {
        {"exactly the price", 2, 50, false, UnlockResult::Unlocked, 0, false},
        {"more than the price", 3, 100, false, UnlockResult::Unlocked, 20, false},
        {"one diamond short", 2, 49, false, UnlockResult::NotEnoughCurrency, 49, true},
        {"already open: nothing is taken", 2, 50, true, UnlockResult::AlreadyUnlocked, 50, false},
        {"a negative price is refused", 4, 10, false, UnlockResult::NotForSale, 10, true},
    };
    for (const Case& c : cases) {
        ResetPlayerData();
        Data().SetDiamondCount(c.diamonds);
        // The seven coins are a marker: they must be untouched, whatever the diamonds do.
        Data().SetCoinCount(7);
        if (c.open) Data().SetLevelLockState(c.scene, false);
        m_Errors.clear();
        EXPECT_EQ(TargetHelper::UnlockLevelByDiamonds(SceneRow(c.scene)), c.result) << c.what;
        EXPECT_EQ(Data().GetDiamondCount(), c.diamondsLeft) << c.what;
        // The default of -1 matches no expected amount, so a count that was never written to the
        // store fails here.
        EXPECT_EQ(Store().GetInt("DiamondCount", -1), c.diamondsLeft) << c.what;
        EXPECT_EQ(Data().GetCoinCount(), 7) << c.what;
        EXPECT_EQ(TargetHelper::IsLevelLocked(c.scene), c.lockedAfter) << c.what;
        // An error is logged for the bad price only. Too few diamonds or an open scene is an
        // ordinary answer and stays silent.
        EXPECT_EQ(m_Errors.empty(), c.result != UnlockResult::NotForSale) << c.what;
    }
}

// ---- shop items ----

class ItemUnlockTest : public TargetHelperTest {
protected:
    void SetUp() override {
        TargetHelperTest::SetUp();
        // The last two arguments are unlock type and value: 0 is open from the start, 1 sells for
        // coins, 2 for diamonds, 3 waits for a target and 4 for an advertisement. Row 5 is a coin
        // item without a price.
        CreateTable<DRMaterail>(MaterailRow(1, 1, 0, "") + MaterailRow(2, 1, 1, "100") + MaterailRow(3, 1, 2, "30") +
                                MaterailRow(4, 1, 3, "21") + MaterailRow(5, 1, 1, "") + MaterailRow(6, 1, 4, ""));
        CreateTable<DRDecoration>(Decoration(7, UnLockType::DiamondUnlock, "30") + Decoration(8, UnLockType::GoldenUnlock, "-3") +
                                  Decoration(9, UnLockType::UnNecessary, ""));
    }
    const DRMaterail& Materail(int id) { return *GameEntry::DataTable().GetDataTable<DRMaterail>()->GetDataRow(id); }
    const DRDecoration& Deco(int id) { return *GameEntry::DataTable().GetDataTable<DRDecoration>()->GetDataRow(id); }
};

TEST_F(ItemUnlockTest, UnlockingAnItemStoresItsOwnLockFlag) {
    // Item 6 is an advertisement unlock. UnlockItem opens it without asking for the type or a
    // price; such checks belong to BuyItem.
    TargetHelper::UnlockItem(Materail(6));
    EXPECT_FALSE(StoredLocked("Material_6"));
    EXPECT_FALSE(TargetHelper::IsItemLocked(Materail(6)));
    // Ingredients and decorations share the number range, so the key prefix keeps them apart:
    // opening ingredient 6 must not touch decoration 6.
    EXPECT_FALSE(Store().HasKey("Decoration_6"));

    TargetHelper::UnlockItem(Deco(7));
    EXPECT_FALSE(StoredLocked("Decoration_7"));
    EXPECT_FALSE(TargetHelper::IsItemLocked(Deco(7)));
    EXPECT_FALSE(Store().HasKey("Material_7"));
}

TEST_F(ItemUnlockTest, ItemsStartLockedUnlessTheyNeedNoUnlock) {
    // Nothing is stored yet, so these answers come from the rows alone: unlock type 0 is open, the
    // others count as locked.
    EXPECT_FALSE(TargetHelper::IsItemLocked(Materail(1)));
    EXPECT_TRUE(TargetHelper::IsItemLocked(Materail(2)));
    EXPECT_FALSE(TargetHelper::IsItemLocked(Deco(9)));
    EXPECT_TRUE(TargetHelper::IsItemLocked(Deco(7)));
}

TEST_F(ItemUnlockTest, BuyingTakesThePriceInTheItemsCurrency) {
    struct Case {
        const char* what;
        bool decoration;
        int id;
        int coins, diamonds;
        UnlockResult result;
        int coinsLeft, diamondsLeft;
        bool logged;
    };
    const Case cases[] = {
        {"coins: exactly the price", false, 2, 100, 500, UnlockResult::Unlocked, 0, 500, false},
        {"coins: one short", false, 2, 99, 500, UnlockResult::NotEnoughCurrency, 99, 500, false},
        {"diamond ingredient", false, 3, 500, 31, UnlockResult::Unlocked, 500, 1, false},
        {"diamond decoration", true, 7, 500, 30, UnlockResult::Unlocked, 500, 0, false},
        {"diamond decoration, coins do not count", true, 7, 500, 29, UnlockResult::NotEnoughCurrency, 500, 29, false},
        {"open from the start", false, 1, 500, 500, UnlockResult::AlreadyUnlocked, 500, 500, false},
        {"open decoration", true, 9, 500, 500, UnlockResult::AlreadyUnlocked, 500, 500, false},
        {"a target unlock is not sold", false, 4, 500, 500, UnlockResult::NotForSale, 500, 500, true},
        {"an advertisement unlock is not sold", false, 6, 500, 500, UnlockResult::NotForSale, 500, 500, true},
        {"no price", false, 5, 500, 500, UnlockResult::NotForSale, 500, 500, true},
        {"a negative price", true, 8, 500, 500, UnlockResult::NotForSale, 500, 500, true},
    };
    for (const Case& c : cases) {
        // Ingredient 2 and decoration 7 each appear twice, so a purchase from one case must not
        // leave the item open for the next.
        ResetPlayerData();
        Data().SetCoinCount(c.coins);
        Data().SetDiamondCount(c.diamonds);
        m_Errors.clear();
        const UnlockResult result = c.decoration ? TargetHelper::BuyItem(Deco(c.id)) : TargetHelper::BuyItem(Materail(c.id));
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(Data().GetCoinCount(), c.coinsLeft) << c.what;
        EXPECT_EQ(Data().GetDiamondCount(), c.diamondsLeft) << c.what;
        const bool locked = c.decoration ? TargetHelper::IsItemLocked(Deco(c.id)) : TargetHelper::IsItemLocked(Materail(c.id));
        // Both refusals leave the item locked; Unlocked and AlreadyUnlocked leave it open.
        EXPECT_EQ(locked, c.result == UnlockResult::NotEnoughCurrency || c.result == UnlockResult::NotForSale) << c.what;
        EXPECT_EQ(!m_Errors.empty(), c.logged) << c.what;
        // The expectation above does not stop the test when it fails, so the list is checked again
        // before its first element is read.
        if (c.logged && !m_Errors.empty()) {
            EXPECT_NE(m_Errors[0].find("row " + std::to_string(c.id)), std::string::npos) << m_Errors[0];
        }
    }
}

} // namespace
} // namespace Vedevuz

// The player data: defaults of a fresh install, the read cache, key formats, write-through,
// in-memory keys, synchronisation, target rewards and the unlocked-levels and ingredients lists.
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/DRTarget.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContextFixture.h"
#include "game/shell/TableRows.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vedevuz {
namespace {

using ShellTesting::GameContextFixture;
using ShellTesting::MaterailRow;
using ShellTesting::SceneRow;
using ShellTesting::TargetRow;

// Gives access to both sides of the player data: Data() answers from its cache first, while
// Store() shows what has really been written. Most checks compare the two.
class PersistentDataTest : public GameContextFixture {
protected:
    PersistentDataComponent& Data() { return GameEntry::PersistentData(); }
};

TEST_F(PersistentDataTest, FreshInstallReadsTheDefaultsWithoutWritingThem) {
    EXPECT_TRUE(Data().IsFirstOpen());
    EXPECT_EQ(Data().GetCurrentLevel(), 1);
    EXPECT_EQ(Data().GetGuideStep(), 1);
    EXPECT_EQ(Data().GetCoinCount(), 0);
    EXPECT_EQ(Data().GetDiamondCount(), 0);
    EXPECT_EQ(Data().GetChallengeTimeLevel(), 0);
    EXPECT_EQ(Data().GetPerfectLevel(), 0);
    EXPECT_EQ(Data().GetOfflineLevel(), 0);
    EXPECT_EQ(Data().GetGuide5FinishedType(), 0);
    EXPECT_EQ(Data().GetTargetState(1, 1), 0);
    EXPECT_EQ(Data().GetLevelHighestScore(1), 0);
    EXPECT_FALSE(Data().ShouldShowTargetTip());
    // Checked after the getters on purpose: reading a default fills the cache but must not create
    // the key in the store.
    for (const char* key : {"FirstOpen", "CurrentLevel", "Guide_Step", "CoinCount", "DiamondCount", "Level_1_Target_1_State"})
        EXPECT_FALSE(Store().HasKey(key)) << key;
}

TEST_F(PersistentDataTest, TheFirstDefaultOfARunStaysForTheRun) {
    EXPECT_FALSE(Data().GetLevelLockState(2, false));
    // The default true is ignored, because the first read cached false and the cache is asked
    // before the store and the default.
    EXPECT_FALSE(Data().GetLevelLockState(2, true));
    EXPECT_EQ(Data().GetIntValue("Some", 5), 5);
    EXPECT_EQ(Data().GetIntValue("Some", 9), 5);
    EXPECT_FLOAT_EQ(Data().GetFloatValue("SomeFloat", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(Data().GetFloatValue("SomeFloat", 7.0f), 1.5f);
    EXPECT_FALSE(Store().HasKey("Level_2"));
    // A value stored after the first read is not seen: the cache answers.
    Store().SetInt("Some", 42);
    EXPECT_EQ(Data().GetIntValue("Some", 0), 5);
}

TEST_F(PersistentDataTest, FlagsAreStoredAsOneAndZeroAndAnyNonZeroReadsTrue) {
    Data().SetLevelLockState(3, true);
    // The fallback -1 tells a missing key from a stored 0.
    EXPECT_EQ(Store().GetInt("Level_3", -1), 1);
    Data().SetLevelLockState(3, false);
    EXPECT_EQ(Store().GetInt("Level_3", -1), 0);
    // Written straight to the store before the first read of the key, so no cached value can hide
    // it. The stored 0 below likewise wins over the default true.
    Store().SetInt("Material_8", 7);
    EXPECT_TRUE(Data().GetMaterialLockState(8, false));
    Store().SetInt("Decoration_9", 0);
    EXPECT_FALSE(Data().GetDecorationLockState(9, true));
}

TEST_F(PersistentDataTest, EverySetterWritesItsKeyToTheStore) {
    // The keys are spelled out rather than built, so a changed key format fails here; such a
    // change would leave values from earlier runs unread.
    struct Case {
        const char* Key;
        std::function<void(PersistentDataComponent&)> Set;
        int Stored;
    };
    const Case cases[] = {
        {"FirstOpen", [](auto& d) { d.SetFirstOpen(false); }, 0},
        {"Level_4", [](auto& d) { d.SetLevelLockState(4, true); }, 1},
        {"Material_12", [](auto& d) { d.SetMaterialLockState(12, true); }, 1},
        {"Decoration_13", [](auto& d) { d.SetDecorationLockState(13, false); }, 0},
        {"CoinCount", [](auto& d) { d.SetCoinCount(321); }, 321},
        {"DiamondCount", [](auto& d) { d.SetDiamondCount(-4); }, -4},
        {"Level_2_Target_7_State", [](auto& d) { d.SetTargetState(2, 7, 1); }, 1},
        {"Level_5_Highest_Score", [](auto& d) { d.SetLevelHighestScore(5, 999); }, 999},
        {"CurrentLevel", [](auto& d) { d.SetCurrentLevel(3); }, 3},
        {"UsedDecoration_Package", [](auto& d) { d.SetUsedDecoration(DecorationType::Package, 21); }, 21},
        {"UsedDecoration_Flag", [](auto& d) { d.SetUsedDecoration(DecorationType::Flag, 31); }, 31},
        {"UseHamburgTop", [](auto& d) { d.SetUsedHamburgTop(102); }, 102},
        {"Challenge_TimeLevel", [](auto& d) { d.SetChallengeTimeLevel(2); }, 2},
        {"Perfect_Level", [](auto& d) { d.SetPerfectLevel(3); }, 3},
        {"Offline_EarningLevel", [](auto& d) { d.SetOfflineLevel(4); }, 4},
        {"Guide_Step", [](auto& d) { d.SetGuideStep(5); }, 5},
        {"Guide5_Type", [](auto& d) { d.SetGuide5FinishedType(2); }, 2},
    };
    for (const Case& c : cases) {
        c.Set(Data());
        EXPECT_TRUE(Store().HasKey(c.Key)) << c.Key;
        // No case stores -12345, so a missing key cannot pass for a stored value, not even for 0
        // or -4.
        EXPECT_EQ(Store().GetInt(c.Key, -12345), c.Stored) << c.Key;
    }
    // Every value reads back through the named getters too.
    EXPECT_FALSE(Data().IsFirstOpen());
    EXPECT_EQ(Data().GetCoinCount(), 321);
    EXPECT_EQ(Data().GetTargetState(2, 7), 1);
    EXPECT_EQ(Data().GetUsedDecoration(DecorationType::Flag), 31);
    EXPECT_EQ(Data().GetGuideStep(), 5);
}

TEST_F(PersistentDataTest, UsedDecorationIsKeyedByTheTypeNameAndDefaultsToTheFirstStartValue) {
    // These keys must match, letter for letter, the ones the component reads, "Defalut_Flag" among
    // them; otherwise the reads below would not return 3, 4 and 5. They are set before the first
    // read, which caches its result.
    Store().SetInt("Default_Conveyor", 3);
    Store().SetInt("Default_Package", 4);
    Store().SetInt("Defalut_Flag", 5);
    EXPECT_EQ(Data().GetUsedDecoration(DecorationType::Conveyor), 3);
    EXPECT_EQ(Data().GetUsedDecoration(DecorationType::Package), 4);
    EXPECT_EQ(Data().GetUsedDecoration(DecorationType::Flag), 5);

    Data().SetUsedDecoration(DecorationType::Conveyor, 7);
    EXPECT_EQ(Data().GetUsedDecoration(DecorationType::Conveyor), 7);
    EXPECT_EQ(Store().GetInt("UsedDecoration_Conveyor", 0), 7);
    // A key built from the type's number instead of its name would show up here.
    EXPECT_FALSE(Store().HasKey("UsedDecoration_1"));

    // A type without a name is keyed by its number and defaults to 0.
    const auto unnamed = static_cast<DecorationType>(7);
    EXPECT_EQ(Data().GetUsedDecoration(unnamed), 0);
    Data().SetUsedDecoration(unnamed, 70);
    EXPECT_EQ(Store().GetInt("UsedDecoration_7", 0), 70);
}

// The three named keys are built once and kept: each type reads and writes its own, never the
// key of another type, however the calls alternate.
TEST_F(PersistentDataTest, EachDecorationTypeKeepsItsOwnKey) {
    struct Case {
        DecorationType Type;
        const char* Key;
        int Id;
    };
    const Case cases[] = {{DecorationType::Conveyor, "UsedDecoration_Conveyor", 11},
                          {DecorationType::Package, "UsedDecoration_Package", 22},
                          {DecorationType::Flag, "UsedDecoration_Flag", 33}};
    // Reading all three types before any write records their defaults and fills the cache, so a
    // later write that lands on another type's key shows as a changed value.
    int before[3] = {};
    for (std::size_t i = 0; i < 3; ++i) before[i] = Data().GetUsedDecoration(cases[i].Type);
    for (std::size_t s = 0; s < 3; ++s) {
        Data().SetUsedDecoration(cases[s].Type, cases[s].Id);
        EXPECT_EQ(Store().GetInt(cases[s].Key, -1), cases[s].Id) << cases[s].Key;
        // In round s the types up to s have been set and must return their new ids, while the rest
        // must still return their first value. After round 1 that is 11, 22 and the old Flag
        // value.
        for (std::size_t r = 0; r < 3; ++r)
            EXPECT_EQ(Data().GetUsedDecoration(cases[r].Type), r <= s ? cases[r].Id : before[r])
                << cases[s].Key << " then " << cases[r].Key;
    }
}

TEST_F(PersistentDataTest, UsedHamburgTopDefaultsToTheFirstStartTopBun) {
    Store().SetInt("Default_HamburgTop", 101);
    EXPECT_EQ(Data().GetUsedHamburgTop(), 101);
    // The start value answers only while no top bun has been chosen. From here on the chosen one
    // is returned, and Default_HamburgTop no longer matters.
    Data().SetUsedHamburgTop(105);
    EXPECT_EQ(Data().GetUsedHamburgTop(), 105);
}

TEST_F(PersistentDataTest, TargetTipLivesInMemoryOnly) {
    Data().SetShouldShowTargetTip(true);
    EXPECT_TRUE(Data().ShouldShowTargetTip());
    EXPECT_TRUE(Data().OnlyCachedInMemory("ShouldShowTargetTip"));
    // Synchronisation writes cached values to the store, so it is the step that would leak this
    // key if its in-memory mark were ignored.
    Data().Synchronize(false);
    EXPECT_FALSE(Store().HasKey("ShouldShowTargetTip"));
    // The next run (a new component over the same store) starts without it.
    PersistentDataComponent nextRun(Store());
    EXPECT_FALSE(nextRun.ShouldShowTargetTip());
}

TEST_F(PersistentDataTest, StoredValuesSurviveIntoTheNextRun) {
    Data().SetCoinCount(77);
    Data().SetLevelLockState(2, false);
    PersistentDataComponent nextRun(Store());
    EXPECT_EQ(nextRun.GetCoinCount(), 77);
    // The new component has an empty cache, so false can only come from the stored 0; a lost write
    // would return the default true.
    EXPECT_FALSE(nextRun.GetLevelLockState(2, true));
}

TEST_F(PersistentDataTest, HighestScoreOfLevelZeroIsThatOfTheCurrentLevel) {
    Data().SetLevelHighestScore(3, 500);
    // Level 1 is the default current level. Its different score exposes a lookup that ignores
    // SetCurrentLevel: it would return 20 instead of 500.
    Data().SetLevelHighestScore(1, 20);
    Data().SetCurrentLevel(3);
    EXPECT_EQ(Data().GetLevelHighestScore(0), 500);
}

TEST_F(PersistentDataTest, ReachingASceneUnlockTargetUnlocksTheRewardedScene) {
    // The last cell pairs a reward type with a value. Only type 2 names a scene, so "2,4" unlocks
    // scene 4, while the 100 and the 6 are amounts that must not be taken for scene ids.
    CreateTable<DRTarget>(TargetRow(11, 3, "2,4") + TargetRow(12, 3, "0,100") + TargetRow(13, 3, "1,6"));

    Data().SetTargetState(3, 11, 0);
    EXPECT_FALSE(Store().HasKey("Level_4")) << "value 0 unlocks nothing";

    Data().SetTargetState(3, 11, 1);
    EXPECT_EQ(Store().GetInt("Level_3_Target_11_State", -1), 1);
    ASSERT_TRUE(Store().HasKey("Level_4"));
    // The flag means locked, so unlocking stores 0. That is why the key must exist first: a
    // missing key would fall back to the reader's default.
    EXPECT_EQ(Store().GetInt("Level_4", -1), 0);
    EXPECT_FALSE(Data().GetLevelLockState(4, true));

    // Coin and diamond rewards unlock no scene; an unknown target only stores its state.
    Data().SetTargetState(3, 12, 1);
    Data().SetTargetState(3, 13, 1);
    Data().SetTargetState(3, 99, 1);
    EXPECT_FALSE(Store().HasKey("Level_100"));
    EXPECT_FALSE(Store().HasKey("Level_6"));
    EXPECT_EQ(Store().GetInt("Level_3_Target_99_State", -1), 1);
}

TEST_F(PersistentDataTest, UnlockedLevelsAreTheSmallestSceneAndTheUnlockedOnesInWalkingOrder) {
    CreateTable<DRScene>(SceneRow(2) + SceneRow(1) + SceneRow(3) + SceneRow(4));
    // Scene 1 is listed with no stored state because it has the smallest id, not because it comes
    // first: the table starts with scene 2. Without a list, the whole table is walked.
    EXPECT_EQ(Data().GetUnlockLevels(std::nullopt), std::vector<int>{1});

    Data().SetLevelLockState(3, false);
    Data().SetLevelLockState(4, true);
    EXPECT_EQ(Data().GetUnlockLevels(std::nullopt), (std::vector<int>{1, 3})) << "file order 2,1,3,4";
    // A given list limits the walk and sets the order: 4 is locked and drops out, 3 and 1 stay as
    // passed. An empty list yields nothing, unlike nullopt, which stands for every scene.
    EXPECT_EQ(Data().GetUnlockLevels(std::vector<int>{4, 3, 1}), (std::vector<int>{3, 1}));
    EXPECT_TRUE(Data().GetUnlockLevels(std::vector<int>{}).empty());
}

TEST_F(PersistentDataTest, UnlockMaterialsDropsLockedRowsFromTheSameList) {
    // The third argument says whether a row needs an unlock and so sets its default: 1 and 4 start
    // open, 2 and 3 locked. The states stored below override this for 3 and 4, which leaves 1 and
    // 3.
    CreateTable<DRMaterail>(MaterailRow(1, 1, 0, "") + MaterailRow(2, 1, 1, "50") + MaterailRow(3, 1, 1, "60") +
                            MaterailRow(4, 1, 0, ""));
    const auto* table = GameEntry::DataTable().GetDataTable<DRMaterail>();
    Data().SetMaterialLockState(3, false); // bought
    Data().SetMaterialLockState(4, true);  // locked although it needs no unlock

    std::vector<const DRMaterail*> rows = table->GetAllDataRows();
    // Null entries must be dropped along with the locked rows, not dereferenced.
    rows.insert(rows.begin() + 1, nullptr);
    std::vector<const DRMaterail*>& result = Data().GetUnlockMaterials(rows);
    // The filter works in place and returns the caller's own list, so a caller that still needs
    // the full list must copy it first.
    EXPECT_EQ(&result, &rows);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Id(), 1);
    EXPECT_EQ(rows[1]->Id(), 3);
}

TEST_F(PersistentDataTest, StringValuesAreNoneUntilStoredAndCachedOnRead) {
    // A miss is not cached, unlike the default of a number: the value stored afterwards is found
    // by the next read. That hit is cached, so "second" stays unseen.
    EXPECT_FALSE(Data().GetStringValue("Name").has_value());
    Store().SetString("Name", "first");
    EXPECT_EQ(Data().GetStringValue("Name"), "first");
    Store().SetString("Name", "second");
    EXPECT_EQ(Data().GetStringValue("Name"), "first");
    Data().SetStringValue("Name", "third");
    EXPECT_EQ(Store().GetString("Name"), "third");
}

TEST_F(PersistentDataTest, SynchronizeWritesCachedDefaultsButNotInMemoryKeys) {
    Data().GetIntValue("IntKey", 4);
    Data().GetBoolValue("BoolKey", true);
    Data().GetFloatValue("FloatKey", 2.5f);
    // The last argument keeps the value out of the store and marks the key, which makes later
    // synchronisations pass over it.
    Data().SetIntValue("MemoryKey", 9, true);
    EXPECT_FALSE(Store().HasKey("IntKey"));
    EXPECT_FALSE(Store().HasKey("MemoryKey"));

    // The three keys above were only read, never set, yet their cached defaults now become stored
    // values; the bool is written as the integer 1.
    Data().Synchronize(false);
    EXPECT_EQ(Store().GetInt("IntKey", 0), 4);
    EXPECT_EQ(Store().GetInt("BoolKey", 0), 1);
    EXPECT_FLOAT_EQ(Store().GetFloat("FloatKey", 0.0f), 2.5f);
    EXPECT_FALSE(Store().HasKey("MemoryKey"));
}

TEST_F(PersistentDataTest, AnInMemoryKeyStaysMarkedUntilRemoved) {
    Data().SetIntValue("Key", 5, true);
    EXPECT_FALSE(Store().HasKey("Key"));
    // A later write-through still reaches the store, but synchronisation skips the key.
    Data().SetIntValue("Key", 6, false);
    EXPECT_EQ(Store().GetInt("Key", 0), 6);
    // Deleting the key behind the component's back turns synchronisation into a probe: the cache
    // still holds 6, so the key stays away only if the mark outlived the write-through.
    Store().DeleteKey("Key");
    Data().Synchronize(false);
    EXPECT_FALSE(Store().HasKey("Key"));

    // After Remove the key is an ordinary one again.
    Data().Remove("Key");
    EXPECT_FALSE(Data().OnlyCachedInMemory("Key"));
    Data().SetIntValue("Key", 7, false);
    // The same probe after Remove: now the key comes back with the cached 7, which shows that the
    // mark is gone.
    Store().DeleteKey("Key");
    Data().Synchronize(false);
    EXPECT_EQ(Store().GetInt("Key", 0), 7);
}

TEST_F(PersistentDataTest, RemoveForgetsCacheAndStore) {
    Data().SetCoinCount(12);
    Data().Remove("CoinCount");
    EXPECT_FALSE(Store().HasKey("CoinCount"));
    // With only the store entry deleted, the cache would still answer 12; the default 0 shows that
    // both were dropped.
    EXPECT_EQ(Data().GetCoinCount(), 0);
    Data().Remove("NeverSeen"); // nothing to remove: no effect
}

TEST_F(PersistentDataTest, ClearEmptiesCachesAndTheWholeStoreSettingsIncluded) {
    Data().SetCoinCount(12);
    Data().SetShouldShowTargetTip(true);
    // This key never passes through the component, so its loss shows that Clear wipes the whole
    // store and not just the keys the component has cached.
    Store().SetInt("Setting.SoundMuted", 1);
    Data().Clear();
    EXPECT_FALSE(Store().HasKey("CoinCount"));
    EXPECT_FALSE(Store().HasKey("Setting.SoundMuted"));
    EXPECT_EQ(Data().GetCoinCount(), 0);
    EXPECT_FALSE(Data().ShouldShowTargetTip());
    // The mark has to go as well as the value, or a later value under this key would be skipped by
    // synchronisation.
    EXPECT_FALSE(Data().OnlyCachedInMemory("ShouldShowTargetTip"));
}

TEST(PersistentDataFile, SynchronizeAbnormalSavesTheFileNow) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vedevuz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto file = folder / "preferences.json";
    // A file left by an earlier run would spoil the check that a normal synchronisation saves
    // nothing.
    std::filesystem::remove(file);
    {
        // The inner block ends this store before the file is read again, so the final values come
        // from the file alone. The component refers to the store and is declared after it, so it
        // is destroyed first.
        PreferenceStore store(file);
        store.Load();
        PersistentDataComponent data(store);
        data.SetCoinCount(40);
        data.GetIntValue("Cached", 3);
        data.Synchronize(false);
        EXPECT_FALSE(std::filesystem::exists(file)) << "a normal synchronisation leaves the file to the app";
        // Passing true also saves the file at once, while false stops at the store in memory.
        // "Cached" was merely read with default 3, yet it reaches the file, since synchronisation
        // stores cached defaults.
        data.Synchronize(true);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    PreferenceStore reread(file);
    EXPECT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetInt("CoinCount", 0), 40);
    EXPECT_EQ(reread.GetInt("Cached", 0), 3);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Vedevuz

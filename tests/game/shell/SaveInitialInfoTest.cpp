// The first-start values: starting balances and default decorations, once per installation.
#include "GameContextFixture.h"
#include "TableRows.h"

#include "game/progress/PersistentDataComponent.h"
#include "game/shell/procedures/ProcedurePreload.h"

namespace Vedevuz::ShellTesting {
namespace {

using SaveInitialInfoTest = GameContextFixture;

// Calls SaveInitialInfo directly, without running the procedure chain. The row names have to match
// the keys that the code looks up, including the spelling "Defalut".
TEST_F(SaveInitialInfoTest, GrantsBalancesAndDefaultsOnceOnly) {
    // The first cell holds both balances, coins before diamonds: "150,12" gives 150 coins and 12
    // diamonds.
    CreateTable<DRParam>(ParamRow(1, "Defalut_Resource", "150,12") + ParamRow(2, "Default_Conveyor", "1001") +
                         ParamRow(3, "Defalut_Flag", "3001") + ParamRow(4, "Default_HamburgTop", "101") +
                         ParamRow(5, "Default_Package", "2001"));
    PersistentDataComponent& data = GameEntry::PersistentData();
    ProcedurePreload::SaveInitialInfo();
    EXPECT_EQ(data.GetCoinCount(), 150);
    EXPECT_EQ(data.GetDiamondCount(), 12);
    EXPECT_EQ(Store().GetInt("Default_Conveyor"), 1001);
    EXPECT_EQ(Store().GetInt("Defalut_Flag"), 3001);
    EXPECT_EQ(Store().GetInt("Default_HamburgTop"), 101);
    EXPECT_EQ(Store().GetInt("Default_Package"), 2001);
    // The fallback -1 shows that 0 was really written and is not just the answer for a missing
    // key.
    EXPECT_EQ(Store().GetInt("FirstOpen", -1), 0);

    // FirstOpen is 0 now, so this call must change nothing. Balances added a second time would
    // show as 300 and 24.
    ProcedurePreload::SaveInitialInfo();
    EXPECT_EQ(data.GetCoinCount(), 150);
    EXPECT_EQ(data.GetDiamondCount(), 12);
}

// The balance row is left out on purpose: coins stay at 0, yet the decorations are stored and the
// first start still counts as done.
TEST_F(SaveInitialInfoTest, DefaultsAreWrittenEvenWithoutStartingBalances) {
    CreateTable<DRParam>(ParamRow(2, "Default_Conveyor", "1002") + ParamRow(3, "Defalut_Flag", "3002") +
                         ParamRow(4, "Default_HamburgTop", "201") + ParamRow(5, "Default_Package", "2002"));
    ProcedurePreload::SaveInitialInfo();
    EXPECT_EQ(GameEntry::PersistentData().GetCoinCount(), 0);
    EXPECT_EQ(Store().GetInt("Default_Conveyor"), 1002);
    EXPECT_EQ(Store().GetInt("Default_Package"), 2002);
    EXPECT_FALSE(GameEntry::PersistentData().IsFirstOpen());
}

TEST_F(SaveInitialInfoTest, MalformedStartingBalancesKeepTheFirstStartPending) {
    CreateTable<DRParam>(ParamRow(1, "Defalut_Resource", "lots,12") + ParamRow(2, "Default_Conveyor", "1001"));
    ProcedurePreload::SaveInitialInfo();
    // The 12 is a valid number but is not granted, because one bad part rejects the whole pair.
    EXPECT_EQ(GameEntry::PersistentData().GetDiamondCount(), 0);
    EXPECT_TRUE(GameEntry::PersistentData().IsFirstOpen());
    // With the key absent, a later start can try the grant again.
    EXPECT_FALSE(Store().HasKey("FirstOpen"));
}

} // namespace
} // namespace Vedevuz::ShellTesting

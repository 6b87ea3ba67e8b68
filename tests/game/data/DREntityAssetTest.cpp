// Tests of the full entity asset names an "Entity" row keeps by sub-folder.
#include "game/base/AssetUtility.h"
#include "game/data/DREntity.h"
#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Vedevuz::DataTesting {
namespace {

TEST(DREntityAssetTest, EachFolderGetsItsOwnNameBuiltOnceAndKeptWhereItIs) {
    DREntity row;
    row.ParseDataRow("\t7\t\tBurgerPoint");
    const std::string& effect = row.EntityAsset("Effect/");
    EXPECT_EQ(effect, AssetUtility::GetEntityAsset("Effect/BurgerPoint"));
    const std::string& plain = row.EntityAsset("");
    EXPECT_EQ(plain, AssetUtility::GetEntityAsset("BurgerPoint"));
    const std::string& item = row.EntityAsset("Item/");
    EXPECT_EQ(item, AssetUtility::GetEntityAsset("Item/BurgerPoint"));

    // The same folder again gives the name already built, and names handed out before the
    // others were added still hold their text.
    EXPECT_EQ(&row.EntityAsset("Effect/"), &effect);
    EXPECT_EQ(&row.EntityAsset(""), &plain);
    EXPECT_EQ(effect, AssetUtility::GetEntityAsset("Effect/BurgerPoint"));
    EXPECT_EQ(plain, AssetUtility::GetEntityAsset("BurgerPoint"));
}

TEST(DREntityAssetTest, ARowParsedAgainGivesTheNamesOfItsNewAsset) {
    DREntity row;
    row.ParseDataRow("\t7\t\tBurgerPoint");
    EXPECT_EQ(row.EntityAsset("Effect/"), AssetUtility::GetEntityAsset("Effect/BurgerPoint"));
    row.ParseDataRow("\t7\t\tCrazyStatus");
    EXPECT_EQ(row.EntityAsset("Effect/"), AssetUtility::GetEntityAsset("Effect/CrazyStatus"));
    EXPECT_EQ(row.EntityAsset("Scene/"), AssetUtility::GetEntityAsset("Scene/CrazyStatus"));
}

} // namespace
} // namespace Vedevuz::DataTesting

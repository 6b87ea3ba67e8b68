// Parsing of the economy, target, parameter and framework-facing tables and their behaviour.
#include "DataTestSupport.h"

#include "game/data/DRCurrency.h"
#include "game/data/DRDecoration.h"
#include "game/data/DREntity.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRMusic.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRParam.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRSound.h"
#include "game/data/DRTarget.h"
#include "game/data/DRUIForm.h"
#include "game/data/ParamSetting.h"
#include "game/progress/PersistentDataComponent.h"

namespace Vedevuz::DataTesting {
namespace {

// Leaves only the last cell open, so rows built here differ in nothing but their boolean text. Row
// puts an empty cell 0 in front, which is why "3" lands in cell 1 and is read as the Id.
std::string CurrencyLine(const std::string& isBestSell) {
    return Row({"3", "com.pack.gems", "1", "gems", "4.99", "500", "75", "gem", "hot", isBestSell});
}

TEST(DRCurrencyTest, ParsesEveryCellAndTheBooleanTextIgnoringCase) {
    const auto row = ParseRow<DRCurrency>(CurrencyLine("True"));
    EXPECT_EQ(row.Id(), 3);
    EXPECT_EQ(row.ProductId(), "com.pack.gems");
    EXPECT_EQ(row.Type(), CurrencyType::Diamond);
    EXPECT_EQ(row.IconName(), "gems");
    EXPECT_DOUBLE_EQ(row.Price(), 4.99);
    EXPECT_EQ(row.BaseCount(), 500);
    EXPECT_EQ(row.ExtraCount(), 75);
    EXPECT_EQ(row.TypeIconName(), "gem");
    EXPECT_EQ(row.TagImageName(), "hot");
    EXPECT_TRUE(row.IsBestSell());
    EXPECT_TRUE(ParseRow<DRCurrency>(CurrencyLine("TRUE")).IsBestSell());
    EXPECT_FALSE(ParseRow<DRCurrency>(CurrencyLine("false")).IsBestSell());
    // A different word, a digit and an empty cell must each throw; none of them may quietly count
    // as false. The text is streamed so a failure tells which one was accepted.
    for (const char* bad : {"yes", "1", ""})
        EXPECT_THROW(ParseRow<DRCurrency>(CurrencyLine(bad)), DataRowError) << bad;
}

// The parameter order is not the cell order: unLockValue comes before unLockType here, but the
// type cell is written first. DecorationLine(31, 3, "80", 2) therefore ends in the cells "2",
// "80", "0.5". The value and the probability are passed as text so that a test can put an empty or
// malformed cell in the row.
std::string DecorationLine(int id, int type, const std::string& unLockValue = "", int unLockType = 0,
                           const std::string& probability = "0.5") {
    return Row({std::to_string(id), std::to_string(type), "Deco_" + std::to_string(id), "Func", "Desc", "art",
                "2", "0.15", std::to_string(unLockType), unLockValue, probability});
}

TEST(DRDecorationTest, ParsesEveryCellIntoItsField) {
    const auto row = ParseRow<DRDecoration>(DecorationLine(31, 3, "80", 2));
    EXPECT_EQ(row.Id(), 31);
    EXPECT_EQ(row.Type(), DecorationType::Flag);
    EXPECT_EQ(row.Name(), "Deco_31");
    EXPECT_EQ(row.FuncDes(), "Func");
    EXPECT_EQ(row.Desc(), "Desc");
    EXPECT_EQ(row.Image(), "art");
    EXPECT_EQ(row.Level(), 2);
    EXPECT_FLOAT_EQ(row.ScoreType(), 0.15f);
    EXPECT_EQ(row.UnLockType(), UnLockType::DiamondUnlock);
    EXPECT_EQ(row.UnLockValue(), 80);
    EXPECT_FLOAT_EQ(row.Probability(), 0.5f);

    // An empty cell means no value at all, which differs from a price of 0. A "-" is not accepted
    // as another way to write that: it makes the row fail to parse.
    EXPECT_EQ(ParseRow<DRDecoration>(DecorationLine(31, 3, "")).UnLockValue(), std::nullopt);
    EXPECT_THROW(ParseRow<DRDecoration>(DecorationLine(31, 3, "-")), DataRowError);
    // Probability is the last parameter, so the unlock value and type have to be spelled out with
    // their defaults to reach it.
    EXPECT_THROW(ParseRow<DRDecoration>(DecorationLine(31, 3, "", 0, "often")), DataRowError);
}

TEST(DRDecorationTest, ImagePathDependsOnTheType) {
    // Types 1 to 3 have a folder each; 0 and 4 lie just outside that range on either side and must
    // give no path, not a path with a missing folder.
    const std::pair<int, std::optional<std::string>> cases[] = {
        {1, "Assets/Game/Textures/Conveyor/art.png"},
        {2, "Assets/Game/Textures/Item/Package/art.png"},
        {3, "Assets/Game/Textures/Item/Flag/art.png"},
        {0, std::nullopt},
        {4, std::nullopt},
    };
    for (const auto& [type, path] : cases) {
        const auto row = ParseRow<DRDecoration>(DecorationLine(5, type));
        EXPECT_EQ(row.GetImagePath(), path) << type;
        EXPECT_EQ(row.GetUnlockItemPath(), path) << type;
    }
}

using DRDecorationTableTest = GameDataTest;

// Needs the fixture because UpdateLockState writes to the player data reached through GameEntry,
// which takes a live GameContext. The alias gives these tests a suite name of their own, as
// googletest does not allow TEST and TEST_F to share one.
TEST_F(DRDecorationTableTest, IsAnUnlockableDecorationWhoseLockStateGoesToThePlayerData) {
    const auto row = ParseRow<DRDecoration>(DecorationLine(22, 2, "150", 1));
    // Everything below goes through the interface, so it checks what a caller sees who knows only
    // IUnlockable and not the row class.
    const IUnlockable& item = row;
    EXPECT_EQ(item.GetUnlockItemName(), "Deco_22");
    EXPECT_EQ(item.GetItemId(), 22);
    EXPECT_EQ(item.UnLockType(), UnLockType::GoldenUnlock);
    EXPECT_TRUE(item.IsDecoration());
    item.UpdateLockState(false);
    // The call passes true, so a false result cannot be that argument handed back; it has to come
    // from the state written one line earlier.
    EXPECT_FALSE(GameEntry::PersistentData().GetDecorationLockState(22, true));
    EXPECT_FALSE(GameEntry::PersistentData().GetMaterialLockState(22, false));
}

// Condition and reward come early in the parameter list because most callers vary them, while the
// cells run id, scene, asset, condition, reward. The two closing cells are fixed and read back as
// ConveyorLayoutId 3 and OrigPosition 0.
std::string TargetLine(int id, const std::string& condition, const std::string& reward, int scene = 2,
                       const std::string& asset = "coin") {
    return Row({std::to_string(id), std::to_string(scene), asset, condition, reward, "3", "0"});
}

TEST(DRTargetTest, ConditionAndRewardAreReadOnAccess) {
    const auto row = ParseRow<DRTarget>(TargetLine(21, "2,600", "3,20101"));
    EXPECT_EQ(row.Id(), 21);
    EXPECT_EQ(row.SceneId(), 2);
    EXPECT_EQ(row.AssetName(), "coin");
    EXPECT_EQ(row.condition(), "2,600");
    EXPECT_EQ(row.reward(), "3,20101");
    EXPECT_EQ(row.ConveyorLayoutId(), 3);
    EXPECT_EQ(row.OrigPosition(), 0);
    // The raw text stays available through condition() and reward(), and the typed accessors split
    // it at the comma: "2,600" gives type 2 and value 600, "3,20101" gives type 3 and value 20101.
    EXPECT_EQ(row.ConditionType(), TargetConditionType::HighestScoreCondition);
    EXPECT_EQ(row.ConditionValue(), 600);
    EXPECT_EQ(row.RewardType(), TargetRewardType::MaterailUnlock);
    EXPECT_EQ(row.RewardValue(), 20101);
}

TEST(DRTargetTest, AMalformedConditionLoadsAndLogsOnlyWhenItsBadPartIsRead) {
    const auto row = ParseRow<DRTarget>(TargetLine(17, "600", "x,5"));
    // The sink is attached after the row has been parsed, so the count below covers only what the
    // accessors log.
    ErrorLog log;
    // "600" has a single part, and that part is taken as the type. The number is converted without
    // a check against the enumerators, hence the comparison as int.
    EXPECT_EQ(static_cast<int>(row.ConditionType()), 600); // part 0 is there
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(row.ConditionValue(), 0);                      // part 1 is missing
    EXPECT_EQ(row.RewardType(), TargetRewardType::GoldCoin); // "x" is no integer: 0
    EXPECT_EQ(row.RewardValue(), 5);
    // Four reads, two of them bad, give two messages. They stand in the order of the reads,
    // ConditionValue before RewardType, so moving the calls above would swap the indices used
    // below. ASSERT stops the test before an index could run past the end.
    ASSERT_EQ(log.Errors().size(), 2u);
    for (const std::string& message : log.Errors())
        EXPECT_NE(message.find("'Target' row 17"), std::string::npos) << message;
    EXPECT_NE(log.Errors()[0].find("condition '600'"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("reward 'x,5'"), std::string::npos) << log.Errors()[1];
}

using DRTargetImageTest = GameDataTest;

TEST_F(DRTargetImageTest, PictureOfTheRewardByType) {
    // The tables hold one ingredient and one decoration for lookups by reward value. The two rows
    // parsed after them are in no table and can reach GetImagePath only as arguments.
    CreateTable<DRMaterail>(Row({"20101", "2", "n", "f", "d", "cheese", "2", "1", "0", "1", "0", ""}));
    CreateTable<DRDecoration>(Row({"4", "3", "n", "f", "d", "flagArt", "2", "0", "0", "", "0"}));
    const auto otherMaterail = ParseRow<DRMaterail>(Row({"9", "1", "n", "f", "d", "given", "1", "1", "0", "1", "0", ""}));
    const auto otherDecoration = ParseRow<DRDecoration>(Row({"8", "2", "n", "f", "d", "box", "1", "0", "0", "", "0"}));

    struct Case {
        const char* Reward;
        const DRMaterail* Materail;
        const DRDecoration* Decoration;
        std::optional<std::string> Path;
    };
    // Coin, diamond and scene rewards share one picture. For types 3 and 4 a row passed in wins
    // over the table, and its Id is not compared with the reward: "3,20101" with ingredient 9
    // gives given.png. Without one the table is searched, so 777 and 99 find nothing and give no
    // path, as does the unknown type 7.
    const Case cases[] = {
        {"0,50", nullptr, nullptr, "Assets/Game/UI/UIResource/GeneralUI/coin.png"},
        {"1,5", nullptr, nullptr, "Assets/Game/UI/UIResource/GeneralUI/coin.png"},
        {"2,3", nullptr, nullptr, "Assets/Game/UI/UIResource/GeneralUI/coin.png"},
        {"3,20101", nullptr, nullptr, "Assets/Game/Textures/Item/Burger/cheese.png"},
        {"3,20101", &otherMaterail, nullptr, "Assets/Game/Textures/Item/Burger/given.png"},
        {"3,777", nullptr, nullptr, std::nullopt},
        {"4,4", nullptr, nullptr, "Assets/Game/Textures/Item/Flag/flagArt.png"},
        {"4,4", nullptr, &otherDecoration, "Assets/Game/Textures/Item/Package/box.png"},
        {"4,99", nullptr, nullptr, std::nullopt},
        {"7,1", nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto target = ParseRow<DRTarget>(TargetLine(1, "0,10", c.Reward));
        EXPECT_EQ(target.GetImagePath(c.Materail, c.Decoration), c.Path) << c.Reward;
    }
}

TEST(DRParamTest, ValuesSplitsANonEmptyValue) {
    // An empty value gives no parts, not one empty part. Otherwise empty parts are kept, so
    // positions stay stable: "1,,2" has three parts and "," has two.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"", {}}, {"5", {"5"}}, {"1.5,2", {"1.5", "2"}}, {"1,,2", {"1", "", "2"}}, {",", {"", ""}}};
    for (const auto& [value, parts] : cases) {
        const auto row = ParseRow<DRParam>(Row({"1", "Name", value}));
        EXPECT_EQ(row.Value(), value);
        EXPECT_EQ(row.Values(), parts) << value;
    }
    // An empty value cell is fine, but a row that ends before the cell is an error.
    EXPECT_THROW(ParseRow<DRParam>(Row({"1", "NameOnly"})), DataRowError);
}

// Two of the five names begin with "Defalut_". Lookup by name is exact, so tidying either constant
// without changing the data would make its row impossible to find.
TEST(DRParamTest, DefaultNamesAreSpelledAsTheDataSpellsThem) {
    EXPECT_STREQ(DRParam::kDefaultResource, "Defalut_Resource");
    EXPECT_STREQ(DRParam::kDefaultConveyor, "Default_Conveyor");
    EXPECT_STREQ(DRParam::kDefaultHamburgTop, "Default_HamburgTop");
    EXPECT_STREQ(DRParam::kDefaultFlag, "Defalut_Flag");
    EXPECT_STREQ(DRParam::kDefaultPackage, "Default_Package");
}

using ParamSettingTest = GameDataTest;

TEST_F(ParamSettingTest, TheFirstRowOfANameWinsAndNamesMatchExactly) {
    // The Ids run 9, 2, 3, so the first row in the text is not the one with the lowest Id. That
    // separates "first in the file wins" from "lowest Id wins".
    CreateTable<DRParam>(Row({"9", "Reborn_Time", "5"}) + Row({"2", "Reborn_Time", "8"}) +
                         Row({"3", "reborn_time", "1"}));
    const DRParam* found = ParamSetting::Find("Reborn_Time");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), 9);
    EXPECT_EQ(found->Value(), "5");
    EXPECT_EQ(ParamSetting::Find("REBORN_TIME"), nullptr);
    EXPECT_EQ(ParamSetting::Find("Reborn_Time "), nullptr);
    // The repeated name does not drop out of the cache; it is merely never reached by Find.
    ASSERT_EQ(ParamSetting::CachedParam().size(), 3u);
    EXPECT_EQ(ParamSetting::CachedParam()[0]->Id(), 9); // file order, not Id order
}

TEST_F(ParamSettingTest, NothingIsCachedBeforeTheTableIsLoaded) {
    // This early miss must leave nothing behind. If it stored an empty list as the finished cache,
    // the second Find would miss as well, although the table is loaded by then.
    EXPECT_EQ(ParamSetting::Find("Offline_Active"), nullptr);
    CreateTable<DRParam>(Row({"1", "Offline_Active", "12"}));
    const DRParam* found = ParamSetting::Find("Offline_Active");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Value(), "12");
}

TEST(UpgradeRowsTest, EachLadderReadsItsCells) {
    const auto play = ParseRow<DRPlayTimeUpgrade>(Row({"2", "7.5", "300"}));
    EXPECT_EQ(play.Id(), 2);
    EXPECT_FLOAT_EQ(play.Time(), 7.5f);
    EXPECT_EQ(play.Coin(), 300);
    const auto perfect = ParseRow<DRPerfectTimeUpgrade>(Row({"3", "0.5", "1.25", "450"}));
    EXPECT_FLOAT_EQ(perfect.MinTime(), 0.5f);
    EXPECT_FLOAT_EQ(perfect.MaxTime(), 1.25f);
    EXPECT_EQ(perfect.Coin(), 450);
    const auto offline = ParseRow<DROfflineCoinUpgrade>(Row({"4", "1.8", "900"}));
    EXPECT_FLOAT_EQ(offline.Factor(), 1.8f);
    EXPECT_EQ(offline.Coin(), 900);
    // Both rows must throw: the first stops before the coin cell, and the second writes its time
    // with a decimal comma, which must not be read as 7.
    EXPECT_THROW(ParseRow<DRPerfectTimeUpgrade>(Row({"3", "0.5", "1.25"})), DataRowError);
    EXPECT_THROW(ParseRow<DRPlayTimeUpgrade>(Row({"2", "7,5", "300"})), DataRowError);
}

TEST(FrameworkRowsTest, CellTwoIsACommentAndTheRestIsRead) {
    // The comment cell may hold text, as here, or be empty, as in the rows below; either way it
    // has no effect on the fields.
    const auto form = ParseRow<DRUIForm>(Row({"5", "any comment", "UIForms/ShopForm", "Default", "false"}));
    EXPECT_EQ(form.Id(), 5);
    EXPECT_EQ(form.AssetName(), "UIForms/ShopForm");
    EXPECT_EQ(form.UIGroupName(), "Default");
    EXPECT_FALSE(form.PauseCoveredUIForm());

    const auto sound = ParseRow<DRSound>(Row({"9", "", "ConveyorShow", "3", "True", "0.8", "0", "100"}));
    EXPECT_EQ(sound.AssetName(), "ConveyorShow");
    EXPECT_EQ(sound.Priority(), 3);
    EXPECT_TRUE(sound.Loop());
    EXPECT_FLOAT_EQ(sound.Volume(), 0.8f);
    EXPECT_FLOAT_EQ(sound.SpatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(sound.MaxDistance(), 100.0f);

    EXPECT_EQ(ParseRow<DRMusic>(Row({"1", "", "Kitchen"})).AssetName(), "Kitchen");
    EXPECT_EQ(ParseRow<DREntity>(Row({"12", "", "Scene/GameBackground_1"})).AssetName(), "Scene/GameBackground_1");
    // The comment cell may be empty but not left out. Without it the asset name slides into the
    // comment's place and the cell for the name itself is missing.
    EXPECT_THROW(ParseRow<DREntity>(Row({"12", "Scene/GameBackground_1"})), DataRowError);
    EXPECT_THROW(ParseRow<DRUIForm>(Row({"5", "", "Shop", "Default", "maybe"})), DataRowError);
}

} // namespace
} // namespace Vedevuz::DataTesting

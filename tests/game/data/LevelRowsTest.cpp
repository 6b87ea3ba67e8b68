// Parsing of the level tables (Scene, ConveyorLayout, Materail, Conveyor) and their getters.
#include "DataTestSupport.h"

#include "game/data/DRConveyor.h"
#include "game/data/DRConveyorLayout.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRScene.h"
#include "game/data/MaterailSetting.h"
#include "game/progress/PersistentDataComponent.h"

#include <map>

namespace Vedevuz::DataTesting {
namespace {

// A scene line whose cells (by position, 1..20) can be replaced.
std::string SceneLine(int id, const std::map<std::size_t, std::string>& cells = {}) {
    // Position 0 is the leading empty cell and position 1 the id, so a map key is the cell's
    // position in the line: 3 is UnLockValue, 9 the class weights, 11 to 14 the four range cells
    // and 20 BackgroundMusicId.
    std::vector<std::string> line = {"",      std::to_string(id), "3",      "250",   "2.5",   "60",  "5",
                                     "0.25",  "1.5",              "5,3,2",  "12",    "2,4",   "1,2", "0,1",
                                     "0,3",   "Scene_Name",       "40",     "kitchen", "desk", "deskMat", "7"};
    // at() throws for a position above 20, so a mistyped key stops the test instead of quietly
    // adding a cell.
    for (const auto& [index, text] : cells) line.at(index) = text;
    std::string text;
    // Tabs go between cells only, and because cell 0 is empty the line starts with a tab, as Row()
    // lines do. Unlike Row() there is no line break at the end, so tests that build a table add
    // one per line.
    for (std::size_t i = 0; i < line.size(); ++i) text += (i == 0 ? "" : "\t") + line[i];
    return text;
}

// The numbers and names in the default line differ from one another, so two columns read in the
// wrong order would show up here. Cell 9, the class weights, has its own test below.
TEST(DRSceneTest, ParsesEveryCellIntoItsField) {
    const auto scene = ParseRow<DRScene>(SceneLine(4));
    EXPECT_EQ(scene.Id(), 4);
    EXPECT_EQ(scene.UnLockType(), UnLockType::TargetUnlock);
    EXPECT_EQ(scene.UnLockValue(), 250);
    EXPECT_FLOAT_EQ(scene.ConveyorSpeed(), 2.5f);
    EXPECT_EQ(scene.SceneTime(), 60);
    EXPECT_EQ(scene.CrazyIndex(), 5);
    EXPECT_FLOAT_EQ(scene.ScoreFactor(), 0.25f);
    EXPECT_FLOAT_EQ(scene.MaterialReleaseInterval(), 1.5f);
    EXPECT_EQ(scene.BackgroundId(), 12);
    EXPECT_EQ(scene.HamburgTopCounter(), "2,4");
    EXPECT_EQ(scene.MainResCount(), "1,2");
    EXPECT_EQ(scene.AuxiliaryResCount(), "0,1");
    EXPECT_EQ(scene.FlavourResCount(), "0,3");
    EXPECT_EQ(scene.Description(), "Scene_Name");
    EXPECT_EQ(scene.UnlockDiamondCount(), 40);
    EXPECT_EQ(scene.SceneImage(), "kitchen");
    EXPECT_EQ(scene.DeskConveyorImage(), "desk");
    EXPECT_EQ(scene.DeskConveyorMaterialImage(), "deskMat");
    EXPECT_EQ(scene.BackgroundMusicId(), 7);
    // The cell holds only the bare name; folder and extension are added by the getter.
    EXPECT_EQ(scene.GetImagePath(), "Assets/Game/UI/UIResource/GeneralUI/kitchen.png");
}

// Empty means "no value" while "0" is a real value, so callers have to test the optional and not
// compare with zero. Other text that is not a plain integer fails the row, a lone "-" included;
// DRMaterail is more lenient with its unlock value.
TEST(DRSceneTest, UnLockValueIsAbsentOnlyForTheEmptyCell) {
    EXPECT_EQ(ParseRow<DRScene>(SceneLine(1, {{3, ""}})).UnLockValue(), std::nullopt);
    EXPECT_EQ(ParseRow<DRScene>(SceneLine(1, {{3, "0"}})).UnLockValue(), 0);
    EXPECT_EQ(ParseRow<DRScene>(SceneLine(1, {{3, "-5"}})).UnLockValue(), -5);
    EXPECT_THROW(ParseRow<DRScene>(SceneLine(1, {{3, "-"}})), DataRowError);
    EXPECT_THROW(ParseRow<DRScene>(SceneLine(1, {{3, " -5 "}})), DataRowError) << "a blank around the value";
}

// The weights carry no class names, so position decides: "5,3,2" gives Main 5, Auxiliary 3 and
// Flavour 2. With a different number of parts the row still loads and keeps its raw parts, but
// offers no class weights.
TEST(DRSceneTest, ClassWeightMakesClassesOnlyFromExactlyThreeParts) {
    const auto three = ParseRow<DRScene>(SceneLine(1, {{9, "5,3,2"}}));
    ASSERT_TRUE(three.GetClassGenerateWeight().has_value());
    const std::vector<ResourceClass> expected = {{ResourceClass::ClassType::Main, 5},
                                                 {ResourceClass::ClassType::Auxiliary, 3},
                                                 {ResourceClass::ClassType::Flavour, 2}};
    EXPECT_EQ(*three.GetClassGenerateWeight(), expected);

    struct Case {
        const char* Cell;
        std::vector<std::string> Parts;
    };
    // An empty cell splits into one empty part, not into zero parts, hence the expected {""}.
    for (const Case& c : {Case{"5,3", {"5", "3"}}, Case{"5,3,2,1", {"5", "3", "2", "1"}}, Case{"", {""}}}) {
        const auto scene = ParseRow<DRScene>(SceneLine(1, {{9, c.Cell}}));
        EXPECT_EQ(scene.ClassWeight(), c.Parts) << c.Cell;
        EXPECT_FALSE(scene.GetClassGenerateWeight().has_value()) << c.Cell;
    }
    // Three parts are read as integers; one that is not fails the row.
    EXPECT_THROW(ParseRow<DRScene>(SceneLine(1, {{9, "5,x,2"}})), DataRowError);
}

// The four count cells are kept as text and turned into ranges only when asked for. Bad text
// therefore does not fail the row; it gives no range and logs an error from the getter.
TEST(DRSceneTest, RangeGettersReadTheRawCellsOnEachCall) {
    struct Case {
        const char* Text;
        std::optional<HbRange> Range;
        bool Logged;
    };
    // Blanks around a number are dropped, parts after the second are ignored, and "4,2" is neither
    // swapped nor refused, so Min <= Max is not guaranteed to callers. Fewer than two parts count
    // as "no range" without an error; two parts that are not integers are an error.
    const Case cases[] = {
        {"2,4", HbRange{2, 4}, false},   {"4,2", HbRange{4, 2}, false}, {" 3 , 5 ", HbRange{3, 5}, false},
        {"1,2,9", HbRange{1, 2}, false}, {"3", std::nullopt, false},    {"", std::nullopt, false},
        {"a,b", std::nullopt, true},
    };
    for (const Case& c : cases) {
        const auto scene = ParseRow<DRScene>(SceneLine(9, {{11, c.Text}, {12, c.Text}, {13, c.Text}, {14, c.Text}}));
        // Opened after the row is parsed, so the count below covers the getter calls alone.
        ErrorLog log;
        EXPECT_EQ(scene.GetHamburgTopDistanceLimit(), c.Range) << c.Text;
        EXPECT_EQ(scene.GetMainResCountPerHamburg(), c.Range) << c.Text;
        EXPECT_EQ(scene.GetAuxiliaryResCountPerHamburg(), c.Range) << c.Text;
        EXPECT_EQ(scene.GetFlavourResCountPerHamburg(), c.Range) << c.Text;
        // Each of the four getters reports its own cell, so one bad text placed in all of them
        // gives four messages.
        EXPECT_EQ(log.Errors().size(), c.Logged ? 4u : 0u) << c.Text;
        if (c.Logged) {
            // The first message belongs to the first getter called above, which reads
            // HamburgTopCounter. It has to name table, row and column so that the faulty cell can
            // be found.
            EXPECT_NE(log.Errors()[0].find("'Scene' row 9"), std::string::npos) << log.Errors()[0];
            EXPECT_NE(log.Errors()[0].find("HamburgTopCounter"), std::string::npos) << log.Errors()[0];
        }
    }
}

// A missing cell is an error even at the end of the line. A decimal must be written with a point:
// "2,5" is refused, not read as 2.5 or cut to 2.
TEST(DRSceneTest, MissingOrMalformedCellsFailTheRow) {
    std::string shortLine = SceneLine(1);
    shortLine.erase(shortLine.rfind('\t')); // 20 cells: BackgroundMusicId missing
    EXPECT_THROW(ParseRow<DRScene>(shortLine), DataRowError);
    EXPECT_THROW(ParseRow<DRScene>(SceneLine(1, {{4, "fast"}})), DataRowError);
    EXPECT_THROW(ParseRow<DRScene>(SceneLine(1, {{4, "2,5"}})), DataRowError);
    try {
        ParseRow<DRScene>(SceneLine(1, {{5, "sixty"}}));
        // Reached only when nothing was thrown; without it the test would pass for a row that
        // parsed.
        FAIL() << "no error";
    } catch (const DataRowError& e) {
        EXPECT_NE(std::string(e.what()).find("SceneTime"), std::string::npos) << e.what();
    }
    // Cells beyond the last one read are ignored.
    EXPECT_NO_THROW(ParseRow<DRScene>(SceneLine(1) + "\textra\t"));
}

using DRSceneTableTest = GameDataTest;

// The file lists 7, 1, 3 but the neighbours follow 1, 3, 7. The gaps between ids do not matter,
// and both ends of the chain return null.
TEST_F(DRSceneTableTest, PreviousAndNextSceneFollowIdsNotFileOrder) {
    CreateTable<DRScene>(SceneLine(7) + "\n" + SceneLine(1) + "\n" + SceneLine(3) + "\n");
    const auto* table = GameEntry::DataTable().GetDataTable<DRScene>();
    ASSERT_NE(table, nullptr);
    const DRScene* one = table->GetDataRow(1);
    const DRScene* three = table->GetDataRow(3);
    const DRScene* seven = table->GetDataRow(7);
    EXPECT_EQ(one->PreviousSceneId(), nullptr);
    // Pointers are compared, so the neighbour must be the table's own row and not an equal copy.
    EXPECT_EQ(one->NextSceneId(), three);
    EXPECT_EQ(three->PreviousSceneId(), one);
    EXPECT_EQ(three->NextSceneId(), seven);
    EXPECT_EQ(seven->PreviousSceneId(), three);
    EXPECT_EQ(seven->NextSceneId(), nullptr);
}

// The lookup goes by id, not by the row's place in the table: id 4 is not loaded, yet it finds 2
// below it and 5 above it.
TEST_F(DRSceneTableTest, NeighboursOfARowOutsideTheLoadedTableComeFromTheTable) {
    CreateTable<DRScene>(SceneLine(2) + "\n" + SceneLine(5) + "\n");
    const auto loose = ParseRow<DRScene>(SceneLine(4));
    ASSERT_NE(loose.PreviousSceneId(), nullptr);
    EXPECT_EQ(loose.PreviousSceneId()->Id(), 2);
    ASSERT_NE(loose.NextSceneId(), nullptr);
    EXPECT_EQ(loose.NextSceneId()->Id(), 5);
}

// A plain TEST creates no GameContext, so there is no table to search. The getters must answer
// null here instead of requiring a running game.
TEST(DRSceneTest, NoNeighboursWithoutARunningGame) {
    const auto scene = ParseRow<DRScene>(SceneLine(2));
    EXPECT_EQ(scene.PreviousSceneId(), nullptr);
    EXPECT_EQ(scene.NextSceneId(), nullptr);
}

// Cells are id, OutId, start, end and direction, where 4 reads as UpToDown.
TEST(DRConveyorLayoutTest, PointCellsAllowBlanksAndNeedTwoIntegers) {
    const auto row = ParseRow<DRConveyorLayout>(Row({"3", "2", "(3, 4)", "( 0 ,-1 )", "4"}));
    EXPECT_EQ(row.Id(), 3);
    EXPECT_EQ(row.OutId(), 2);
    EXPECT_EQ(row.StartPoint(), HbPoint(3, 4));
    EXPECT_EQ(row.EndPoint(), HbPoint(0, -1));
    EXPECT_EQ(row.Direction(), ConveyorDirection::UpToDown);

    // The brackets are optional and a third number is ignored, so "2,5" and "(6,5,9)" are both
    // accepted.
    EXPECT_EQ(ParseRow<DRConveyorLayout>(Row({"1", "1", "2,5", "(6,5,9)", "1"})).EndPoint(), HbPoint(6, 5));
    // One number only, an empty cell, a part that is not an integer, and a separator other than
    // the comma.
    for (const char* bad : {"(3)", "", "(a,4)", "(3;4)"})
        EXPECT_THROW(ParseRow<DRConveyorLayout>(Row({"1", "1", bad, "(1,1)", "1"})), DataRowError) << bad;
}

// Being off the grid is not a parse error. The offending coordinate reads as 0 and the other one
// is kept, so (7,2) becomes (0,2) and (1,-2) becomes (1,0), while the Written getters still return
// the numbers from the file.
TEST(DRConveyorLayoutTest, ACoordinateOutsideTheGridKeepsThePointAndIsLogged) {
    ErrorLog log;
    const auto row = ParseRow<DRConveyorLayout>(Row({"1", "1", "(7,2)", "(1,-2)", "1"}));
    EXPECT_EQ(row.StartPoint(), HbPoint(0, 2));
    EXPECT_EQ(row.EndPoint(), HbPoint(1, 0));
    EXPECT_EQ(row.WrittenStartPoint().X, 7);
    EXPECT_EQ(row.WrittenEndPoint().Y, -2);
    // One message per bad coordinate. The text is the same for both, so it does not tell which
    // point was meant.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"超过了点的取值范围", "超过了点的取值范围"}));
}

// The line comes from Row() and already ends in a line break, so several can be joined directly
// into a table text. The unlock value is the last cell; its default leaves that cell present but
// empty.
std::string MaterailLine(int id, int type, const std::string& image, const std::string& unlockValue = "",
                         int unLockType = 0) {
    return Row({std::to_string(id), std::to_string(type), "Name_" + std::to_string(id), "Func", "Desc", image, "2",
                "15", "3", "40", std::to_string(unLockType), unlockValue});
}

// Type 2 reads as Auxiliary and unlock type 1 as GoldenUnlock. A row of this type has no extra
// image, and so no path for one.
TEST(DRMaterailTest, ParsesEveryCellIntoItsField) {
    const auto row = ParseRow<DRMaterail>(MaterailLine(20101, 2, "cheese", "300", 1));
    EXPECT_EQ(row.Id(), 20101);
    EXPECT_EQ(row.Type(), ResourceClass::ClassType::Auxiliary);
    EXPECT_EQ(row.Name(), "Name_20101");
    EXPECT_EQ(row.FuncDes(), "Func");
    EXPECT_EQ(row.Desc(), "Desc");
    EXPECT_EQ(row.Image(), "cheese");
    EXPECT_EQ(row.ExtraImage(), std::nullopt);
    EXPECT_EQ(row.Level(), 2);
    EXPECT_EQ(row.Score(), 15);
    EXPECT_EQ(row.Counter(), 3);
    EXPECT_EQ(row.GenerateWeight(), 40);
    EXPECT_EQ(row.UnLockType(), UnLockType::GoldenUnlock);
    EXPECT_EQ(row.UnlockValue(), 300);
    EXPECT_EQ(row.GetImagePath(), "Assets/Game/Textures/Item/Burger/cheese.png");
    EXPECT_EQ(row.GetExtraImagePath(), std::nullopt);
}

// Type 0 must hold two names parted by a comma, and a single name fails the row. For type 1 the
// comma is just part of the name.
TEST(DRMaterailTest, ImageCellSplitsOnlyForTheTopBun) {
    const auto top = ParseRow<DRMaterail>(MaterailLine(101, 0, "Top,TopShadow"));
    EXPECT_EQ(top.Image(), "Top");
    EXPECT_EQ(top.ExtraImage(), "TopShadow");
    EXPECT_EQ(top.GetImagePath(), "Assets/Game/Textures/Item/Burger/Top.png");
    EXPECT_EQ(top.GetExtraImagePath(), "Assets/Game/Textures/Item/Burger/TopShadow.png");

    const auto main = ParseRow<DRMaterail>(MaterailLine(10101, 1, "Top,TopShadow"));
    EXPECT_EQ(main.Image(), "Top,TopShadow");
    EXPECT_EQ(main.ExtraImage(), std::nullopt);

    EXPECT_THROW(ParseRow<DRMaterail>(MaterailLine(101, 0, "Top")), DataRowError);

    const auto emptyExtra = ParseRow<DRMaterail>(MaterailLine(101, 0, "Top,"));
    // The extra name is present but empty, and an empty name yields no path. Callers therefore
    // have to check the path itself and not only whether ExtraImage has a value.
    EXPECT_EQ(emptyExtra.ExtraImage(), "");
    EXPECT_EQ(emptyExtra.GetExtraImagePath(), std::nullopt);
    EXPECT_EQ(ParseRow<DRMaterail>(MaterailLine(10101, 1, "")).GetImagePath(), std::nullopt);
}

// Text that is not an integer means "no value" here and does not fail the row, and blanks around a
// number are allowed. The same "-" and " -5 " style cells throw in DRScene.
TEST(DRMaterailTest, UnlockValueIsAbsentUnlessAnInteger) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"", std::nullopt}, {"-", std::nullopt}, {"abc", std::nullopt}, {"12", 12}, {" 7 ", 7}, {"-3", -3}};
    for (const auto& [cell, value] : cases)
        EXPECT_EQ(ParseRow<DRMaterail>(MaterailLine(10101, 1, "egg", cell)).UnlockValue(), value) << cell;
    // The cell itself must still be there.
    std::string line = MaterailLine(10101, 1, "egg");
    // Cuts from the last tab on, which removes the final cell together with the line break.
    line.erase(line.rfind('\t'));
    EXPECT_THROW(ParseRow<DRMaterail>(line), DataRowError);
}

// The row is used through the interface, so these calls check the overrides that code handling any
// unlockable item relies on. The item name and path are the row's Name and image path.
TEST(DRMaterailTest, IsAnUnlockableIngredient) {
    const auto row = ParseRow<DRMaterail>(MaterailLine(10301, 1, "beef", "20", 2));
    const IUnlockable& item = row;
    EXPECT_EQ(item.GetUnlockItemName(), "Name_10301");
    EXPECT_EQ(item.GetItemId(), 10301);
    EXPECT_EQ(item.GetUnlockItemPath(), "Assets/Game/Textures/Item/Burger/beef.png");
    EXPECT_EQ(item.UnLockType(), UnLockType::DiamondUnlock);
    EXPECT_FALSE(item.IsDecoration());
}

using DRMaterailTableTest = GameDataTest;

// The row is const and stores no lock state; the call writes to the player data under the row's
// id.
TEST_F(DRMaterailTableTest, UpdateLockStateWritesThePlayerData) {
    const auto row = ParseRow<DRMaterail>(MaterailLine(10301, 1, "beef", "20", 2));
    row.UpdateLockState(false);
    // The second argument is the opposite of the expected answer here and in the next check, so an
    // answer that merely echoed it would fail.
    EXPECT_FALSE(GameEntry::PersistentData().GetMaterialLockState(10301, true));
    row.UpdateLockState(true);
    EXPECT_TRUE(GameEntry::PersistentData().GetMaterialLockState(10301, false));
    // Materials and decorations are kept apart: the true just stored for id 10301 must not appear
    // as a decoration's state.
    EXPECT_FALSE(GameEntry::PersistentData().GetDecorationLockState(10301, false));
}

TEST_F(DRMaterailTableTest, CacheKeepsFileOrderAndStartsAgainAfterReset) {
    EXPECT_TRUE(MaterailSetting::CachedMaterail().empty()); // no table yet: nothing cached, nothing fixed
    // The ids are deliberately not ascending, so file order and id order give different lists. The
    // type 0 row needs a two-part image to parse at all.
    CreateTable<DRMaterail>(MaterailLine(20101, 2, "cheese") + MaterailLine(101, 0, "a,b") +
                            MaterailLine(10101, 1, "egg"));
    std::vector<int> ids;
    for (const DRMaterail* row : MaterailSetting::CachedMaterail()) ids.push_back(row->Id());
    EXPECT_EQ(ids, (std::vector<int>{20101, 101, 10101}));

    // Built once: a table replaced later is not seen until Reset.
    CreateTable<DRMaterail>(MaterailLine(5, 1, "x"));
    // The loaded table now has one row, yet the cache still reports the three it was built from.
    // Code that replaces this table has to call Reset before using the cache again.
    EXPECT_EQ(MaterailSetting::CachedMaterail().size(), 3u);
    MaterailSetting::Reset();
    ASSERT_EQ(MaterailSetting::CachedMaterail().size(), 1u);
    EXPECT_EQ(MaterailSetting::CachedMaterail()[0]->Id(), 5);
}

// The names are all different, so a swapped pair of columns would be seen. Dropping the last of
// the eight fails the row.
TEST(DRConveyorTest, ReadsTheEightSpriteNamesInOrder) {
    const auto row = ParseRow<DRConveyor>(Row({"2", "hbg", "hbelt", "hl", "hr", "gear", "vbelt", "vtop", "vbottom"}));
    EXPECT_EQ(row.Id(), 2);
    const std::vector<std::string> names = {row.HBackgroundImage(), row.HBeltImageName(), row.HLeftImageName(),
                                            row.HRightImageName(),  row.HGearImageName(), row.VBeltImageName(),
                                            row.VTopImageName(),    row.VBottomImageName()};
    EXPECT_EQ(names, (std::vector<std::string>{"hbg", "hbelt", "hl", "hr", "gear", "vbelt", "vtop", "vbottom"}));
    EXPECT_THROW(ParseRow<DRConveyor>(Row({"2", "hbg", "hbelt", "hl", "hr", "gear", "vbelt", "vtop"})), DataRowError);
}

using TableTextTest = GameDataTest;

TEST_F(TableTextTest, CommentAndEmptyLinesAreSkippedAndLinesCounted) {
    // The text has six lines: a comment, an empty one, row 1, an empty one, a comment and row 4.
    // "\r\n" counts as one line break, and a line holding nothing else is empty.
    CreateTable<DRConveyor>("#\tId\tNames\r\n\r\n" + Row({"1", "a", "b", "c", "d", "e", "f", "g", "h"}) +
                            "\n# note\n" + Row({"4", "a", "b", "c", "d", "e", "f", "g", "h"}));
    const auto* table = GameEntry::DataTable().GetDataTable<DRConveyor>();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 2u);
    // The argument is the row id, and the answer counts from 1 with the skipped lines included, so
    // it matches what an editor shows.
    EXPECT_EQ(table->LineOfDataRow(1), 3);
    EXPECT_EQ(table->LineOfDataRow(4), 6);
}

} // namespace
} // namespace Vedevuz::DataTesting

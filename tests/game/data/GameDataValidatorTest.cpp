// The cross-table validator: a small consistent data set passes; each single breach gives a
// message naming the table, the line and the reason.
#include "DataTestSupport.h"

#include "game/data/DRConveyor.h"
#include "game/data/DRConveyorLayout.h"
#include "game/data/DRCurrency.h"
#include "game/data/DRDecoration.h"
#include "game/data/DREntity.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRMusic.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRParam.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"
#include "game/data/DRTarget.h"
#include "game/data/DRUIForm.h"
#include "game/data/GameDataValidator.h"

#include <functional>
#include <map>
#include <sstream>

namespace Vedevuz::DataTesting {
namespace {

using TableTexts = std::map<std::string, std::string>;

std::string Lines(std::initializer_list<std::string> rows) {
    std::string text = "#\tId\tcolumns\n"; // line 1; rows start on line 2
    for (const std::string& row : rows) text += row;
    return text;
}

std::string CountedRows(int from, int to, const std::function<std::string(int)>& row) {
    std::string text = "#\tId\tcolumns\n";
    for (int id = from; id <= to; ++id) text += row(id);
    return text;
}

// Varies only the Id, the unlock cells and the music; the other cells are fixed at values that
// pass the checks, such as BackgroundId 12, three class weights "5,3,2" and ordered ranges like
// "2,4". A breach in one of those fixed cells has to write out the whole row. The unlock value is
// text so that it can be empty.
std::string SceneRow(int id, const std::string& unLockType, const std::string& unLockValue, int music) {
    return Row({std::to_string(id), unLockType, unLockValue, "2.0", "60", "5", "0.1", "1.0", "5,3,2", "12", "2,4",
                "1,2", "0,1", "0,1", "Scene_" + std::to_string(id), "20", "scene", "desk", "deskMat",
                std::to_string(music)});
}

// A small consistent data set: two scenes with two targets each, two layouts, four ingredients,
// four decorations, the required parameters and the catalogue rows.
TableTexts ValidTables() {
    // The tables refer to one another, so a change to an Id here usually needs a matching change
    // elsewhere, and adding or moving rows shifts the line numbers in the expected messages.
    TableTexts t;
    t["Scene"] = Lines({SceneRow(1, "0", "", 1), SceneRow(2, "3", "300", 2)});
    // Layout 1 is a chain of three pieces in which each begins where the one before ends: (0,5) to
    // (4,5), then to (4,3), then to (0,3). Layout 2 is a single piece. Cell 1 is the row Id and
    // cell 2 the layout, so one layout can span several rows.
    t["ConveyorLayout"] = Lines({Row({"1", "1", "(0,5)", "(4,5)", "1"}), Row({"2", "1", "(4,5)", "(4,3)", "4"}),
                                 Row({"3", "1", "(4,3)", "(0,3)", "2"}), Row({"4", "2", "(0,2)", "(3,2)", "1"})});
    // Ingredient 201 is unlocked by target 21, which belongs to scene 2, the same as its Level.
    // Ingredient 20101 is unlocked for coins and so carries a price of 100. The other two have
    // unlock type 0 and leave or ignore the value.
    t["Materail"] = Lines({Row({"101", "0", "n", "f", "d", "Top,TopShadow", "1", "0", "0", "1", "0", ""}),
                           Row({"201", "0", "n", "f", "d", "Wheat,WheatShadow", "2", "0", "0", "1", "3", "21"}),
                           Row({"10101", "1", "n", "f", "d", "egg", "1", "10", "0", "5", "0", ""}),
                           Row({"20101", "2", "n", "f", "d", "cheese", "1", "8", "2", "3", "1", "100"})});
    // The Id matches decoration 1, the one conveyor decoration in the set, which needs its sprites
    // here.
    t["Conveyor"] = Lines({Row({"1", "hbg", "hbelt", "hl", "hr", "gear", "vbelt", "vtop", "vbottom"})});
    t["Currency"] = Lines({Row({"1", "pack.coins", "0", "coins", "0.99", "1000", "100", "coin", "tag", "False"})});
    // The default parameters point into other tables: conveyor 1, package 2 and flag 3 are
    // decorations of the matching type, and 101 is a top bun in Materail. The number lists have
    // fixed lengths, for example two integers for the starting balances and three floats for the
    // coin formula.
    t["Param"] = Lines({Row({"1", "Defalut_Resource", "100,5"}), Row({"2", "Default_Conveyor", "1"}),
                        Row({"3", "Default_Package", "2"}), Row({"4", "Defalut_Flag", "3"}),
                        Row({"5", "Default_HamburgTop", "101"}), Row({"6", "Burger_addTime_Perfect", "0.5,1.0"}),
                        Row({"7", "Reborn_Time", "5"}), Row({"8", "Game_Coin_FomulaPara", "0.5,10,1"}),
                        Row({"9", "Game_Reward_Extra", "3"}), Row({"10", "Offline_Active", "10"})});
    std::string entities = "#\tId\tcolumns\n";
    // Besides the entity type ids, the list has to hold the four ingredient Ids 101, 201, 10101
    // and 20101, and 12, which both scenes use as background. Ids 11 and 17 are absent and the set
    // still passes.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 100, 101, 102, 103, 201, 10101, 20101})
        entities += Row({std::to_string(id), "", "Entity" + std::to_string(id)});
    t["Entity"] = entities;
    t["Music"] = Lines({Row({"1", "", "Menu"}), Row({"2", "", "Kitchen"})});
    // The last Id is needed too: taking away row 37 is one of the breaches below. The same goes
    // for form 17 in UIForm.
    t["Sound"] = CountedRows(1, 37, [](int id) {
        return Row({std::to_string(id), "", "Sound" + std::to_string(id), "0", "False", "1", "0", "100"});
    });
    // Each of the three types occurs, so every default parameter has a row to name. Decoration 4
    // is the one handed out by target 22.
    t["Decoration"] = Lines({Row({"1", "1", "n", "f", "d", "belt", "1", "0", "0", "", "0"}),
                             Row({"2", "2", "n", "f", "d", "box", "1", "5", "0", "", "0"}),
                             Row({"3", "3", "n", "f", "d", "flag", "1", "0.1", "0", "", "0"}),
                             Row({"4", "3", "n", "f", "d", "flag2", "2", "0.2", "2", "50", "0"})});
    // Each scene has two targets, and each reward names something that exists: 50 coins, scene 2,
    // ingredient 10101 and decoration 4. The layout cell is 1 for the first scene and 2 for the
    // second, both present in ConveyorLayout.
    t["Target"] = Lines({Row({"11", "1", "coin", "0,100", "0,50", "1", "0"}),
                         Row({"12", "1", "scene", "2,300", "2,2", "1", "0"}),
                         Row({"21", "2", "egg", "0,200", "3,10101", "2", "0"}),
                         Row({"22", "2", "deco", "2,500", "4,4", "2", "10"})});
    t["UIForm"] = CountedRows(1, 17, [](int id) {
        return Row({std::to_string(id), "form", "Form" + std::to_string(id), "Default", "False"});
    });
    t["OfflineCoinUpgrade"] = Lines({Row({"1", "1.0", "100"}), Row({"2", "1.5", "200"})});
    t["PlayTimeUpgrade"] = Lines({Row({"1", "5", "100"}), Row({"2", "10", "200"})});
    t["PerfectTimeUpgrade"] = Lines({Row({"1", "0.5", "1", "100"}), Row({"2", "0.8", "1.5", "200"})});
    return t;
}

// ASSERT_TRUE returns from the enclosing function, which therefore has to return void. It leaves
// only this helper: Validate goes on with the remaining tables, and the test is already marked as
// failed.
template <class T>
void Create(DataTableManager& manager, const TableTexts& texts, const std::string& name) {
    const auto found = texts.find(name);
    // A table missing from the map is skipped without an error. That is how the "table not loaded"
    // case reaches the validator with a manager that lacks the table.
    if (found == texts.end()) return;
    std::string error;
    ASSERT_TRUE(manager.CreateDataTable<T>("", found->second, error)) << name << ": " << error;
}

// Builds a manager of its own instead of using the one behind GameEntry, so each call starts
// without tables and the tests need no fixture. The manager is given the loader and the event
// pool, so it is declared after them and destroyed before them. The messages are returned by value
// and outlive all of these.
std::vector<std::string> Validate(const TableTexts& texts) {
    TempFolder assets;
    ResourceLoader resources(assets.Path());
    EventPool events;
    DataTableManager manager(resources, events);
    Create<DRScene>(manager, texts, "Scene");
    Create<DRConveyorLayout>(manager, texts, "ConveyorLayout");
    Create<DRMaterail>(manager, texts, "Materail");
    Create<DRConveyor>(manager, texts, "Conveyor");
    Create<DRCurrency>(manager, texts, "Currency");
    Create<DRParam>(manager, texts, "Param");
    Create<DREntity>(manager, texts, "Entity");
    Create<DRMusic>(manager, texts, "Music");
    Create<DRSound>(manager, texts, "Sound");
    Create<DRDecoration>(manager, texts, "Decoration");
    Create<DRTarget>(manager, texts, "Target");
    Create<DRUIForm>(manager, texts, "UIForm");
    Create<DROfflineCoinUpgrade>(manager, texts, "OfflineCoinUpgrade");
    Create<DRPlayTimeUpgrade>(manager, texts, "PlayTimeUpgrade");
    Create<DRPerfectTimeUpgrade>(manager, texts, "PerfectTimeUpgrade");
    return ValidateGameData(manager);
}

// Replaces line `line` (1-based) of a table text.
void ReplaceLine(TableTexts& t, const std::string& table, int line, const std::string& row) {
    // getline strips the line break, so kept lines get it back, while the new row must bring its
    // own, as Row does. A line number past the end replaces nothing, and an unknown table name
    // makes at() throw.
    std::istringstream in(t.at(table));
    std::string text, current;
    for (int number = 1; std::getline(in, current); ++number) text += number == line ? row : current + "\n";
    t[table] = text;
}

// Removes the row whose cell 1 is `id` from a table text.
void RemoveRow(TableTexts& t, const std::string& table, int id) {
    std::istringstream in(t.at(table));
    std::string text, current;
    // The tab on both sides makes the match cover the whole cell: removing Id 1 leaves 10 and 100
    // alone. The header starts with "#" and is kept. Rows below the removed one move up a line.
    const std::string prefix = "\t" + std::to_string(id) + "\t";
    while (std::getline(in, current))
        if (current.rfind(prefix, 0) != 0) text += current + "\n";
    t[table] = text;
}

// Puts each message on an indented line of its own for the failure output; with no messages the
// text is empty.
std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const auto& message : messages) text += "\n  " + message;
    return text;
}

// The baseline for the breach test, which looks only for the expected message among those
// returned. Without this test, a message that appears for sound data too would go unnoticed there.
TEST(GameDataValidatorTest, TheConsistentDataSetPasses) {
    const auto messages = Validate(ValidTables());
    EXPECT_TRUE(messages.empty()) << Joined(messages);
}

// Apply edits a copy of the valid tables in place. Message is the complete expected text, compared
// exactly, so a reworded validator message has to be changed here as well.
struct Breach {
    const char* Name;
    std::function<void(TableTexts&)> Apply;
    std::string Message;
};

TEST(GameDataValidatorTest, EachBreachIsNamedWithTableLineAndReason) {
    const Breach breaches[] = {
        {"layout id without rows",
         [](TableTexts& t) { ReplaceLine(t, "Target", 5, Row({"22", "2", "deco", "2,500", "4,4", "12", "10"})); },
         "Data table 'Target' line 5: ConveyorLayoutId 12 names no row of table 'ConveyorLayout'"},
        {"scene without targets", [](TableTexts& t) { t["Scene"] += SceneRow(3, "2", "", 1); },
         "Data table 'Scene' line 4: scene 3 has no row of table 'Target'"},
        {"scene ids with a gap", [](TableTexts& t) { ReplaceLine(t, "Scene", 3, SceneRow(4, "3", "300", 2)); },
         "Data table 'Scene' line 3: scene ids must run 1, 2, 3 ... without gaps, but Id 4 stands where 2 is expected"},
        {"background without entity",
         [](TableTexts& t) {
             // Only the tenth cell differs in substance: background 99 instead of 12. The row is
             // written out because SceneRow does not take the background as a parameter.
             ReplaceLine(t, "Scene", 2,
                         Row({"1", "0", "", "2.0", "60", "5", "0.1", "1.0", "5,3,2", "99", "2,4", "1,2", "0,1", "0,1",
                              "S", "20", "scene", "desk", "deskMat", "1"}));
         },
         "Data table 'Scene' line 2: BackgroundId 99 names no row of table 'Entity'"},
        {"music without row", [](TableTexts& t) { ReplaceLine(t, "Scene", 3, SceneRow(2, "3", "300", 9)); },
         "Data table 'Scene' line 3: BackgroundMusicId 9 names no row of table 'Music'"},
        {"top-bun distance reversed",
         [](TableTexts& t) {
             // The eleventh cell is "4,2" instead of "2,4": both numbers are valid alone, but the
             // maximum is below the minimum.
             ReplaceLine(t, "Scene", 2,
                         Row({"1", "0", "", "2.0", "60", "5", "0.1", "1.0", "5,3,2", "12", "4,2", "1,2", "0,1", "0,1",
                              "S", "20", "scene", "desk", "deskMat", "1"}));
         },
         "Data table 'Scene' line 2: HamburgTopCounter '4,2' needs Min >= 0 and Max >= Min"},
        {"flavour count without a range",
         [](TableTexts& t) {
             // The fourteenth cell holds one number where a pair is needed. The row still loads,
             // so the fault is left for the validator to report.
             ReplaceLine(t, "Scene", 2,
                         Row({"1", "0", "", "2.0", "60", "5", "0.1", "1.0", "5,3,2", "12", "2,4", "1,2", "0,1", "3",
                              "S", "20", "scene", "desk", "deskMat", "1"}));
         },
         "Data table 'Scene' line 2: FlavourResCount '3' is not two integers \"min,max\""},
        {"class weights of two parts",
         [](TableTexts& t) {
             // The ninth cell has two weights, "5,3", instead of three. This too is kept as text
             // when the row is loaded and counted only by the validator.
             ReplaceLine(t, "Scene", 2,
                         Row({"1", "0", "", "2.0", "60", "5", "0.1", "1.0", "5,3", "12", "2,4", "1,2", "0,1", "0,1",
                              "S", "20", "scene", "desk", "deskMat", "1"}));
         },
         "Data table 'Scene' line 2: ClassWeight has 2 parts; three integers (Main, Auxiliary, Flavour) are needed"},
        {"broken chain",
         [](TableTexts& t) { ReplaceLine(t, "ConveyorLayout", 3, Row({"2", "1", "(4,3)", "(4,1)", "4"})); },
         "Data table 'ConveyorLayout' line 3: layout 1: the way path enters this piece in row 5, not in its start row "
         "3 or the one before it"},
        {"target of no scene",
         [](TableTexts& t) { ReplaceLine(t, "Target", 2, Row({"11", "5", "coin", "0,100", "0,50", "1", "0"})); },
         "Data table 'Target' line 2: SceneId 5 names no row of table 'Scene'"},
        {"condition without value",
         [](TableTexts& t) { ReplaceLine(t, "Target", 2, Row({"11", "1", "coin", "100", "0,50", "1", "0"})); },
         "Data table 'Target' line 2: condition '100' is not \"type,value\" integers"},
        {"unknown reward type",
         [](TableTexts& t) { ReplaceLine(t, "Target", 2, Row({"11", "1", "coin", "0,100", "9,50", "1", "0"})); },
         "Data table 'Target' line 2: reward type 9 is not a TargetRewardType (0..4)"},
        {"scene reward of no scene",
         [](TableTexts& t) { ReplaceLine(t, "Target", 3, Row({"12", "1", "scene", "2,300", "2,3", "1", "0"})); },
         "Data table 'Target' line 3: SceneUnlock reward 3 names no row of table 'Scene'"},
        {"ingredient reward of no ingredient",
         [](TableTexts& t) { ReplaceLine(t, "Target", 4, Row({"21", "2", "egg", "0,200", "3,555", "2", "0"})); },
         "Data table 'Target' line 4: MaterailUnlock reward 555 names no row of table 'Materail'"},
        {"decoration reward of no decoration",
         [](TableTexts& t) { ReplaceLine(t, "Target", 5, Row({"22", "2", "deco", "2,500", "4,77", "2", "10"})); },
         "Data table 'Target' line 5: DecorationUnlock reward 77 names no row of table 'Decoration'"},
        {"ingredient of no scene",
         [](TableTexts& t) {
             // The seventh cell, the Level, names scene 7, while the set has only scenes 1 and 2.
             ReplaceLine(t, "Materail", 5, Row({"20101", "2", "n", "f", "d", "cheese", "7", "8", "2", "3", "1", "100"}));
         },
         "Data table 'Materail' line 5: Level 7 names no row of table 'Scene'"},
        {"ingredient unlocked by a target of another scene",
         [](TableTexts& t) {
             // Target 11 exists, so a plain lookup would succeed. The breach is that it belongs to
             // scene 1 while the ingredient has Level 2.
             ReplaceLine(t, "Materail", 3, Row({"201", "0", "n", "f", "d", "W,WS", "2", "0", "0", "1", "3", "11"}));
         },
         "Data table 'Materail' line 3: UnlockValue 11 names a target of scene 1, not of its Level 2"},
        {"coin unlock without price",
         [](TableTexts& t) {
             // In this table a "-" in the unlock value does not stop the row from loading, unlike
             // in Decoration. It counts as no price, which unlock type 1 does not allow.
             ReplaceLine(t, "Materail", 5, Row({"20101", "2", "n", "f", "d", "cheese", "1", "8", "2", "3", "1", "-"}));
         },
         "Data table 'Materail' line 5: a coin or diamond unlock needs a price of 0 or more in UnlockValue"},
        {"ingredient without entity",
         [](TableTexts& t) { t["Materail"] += Row({"10201", "1", "n", "f", "d", "bacon", "1", "1", "0", "1", "0", ""}); },
         "Data table 'Materail' line 6: Id 10201 names no row of table 'Entity'"},
        {"conveyor decoration without sprites",
         [](TableTexts& t) { t["Decoration"] += Row({"5", "1", "n", "f", "d", "belt2", "1", "0", "0", "", "0"}); },
         "Data table 'Decoration' line 6: conveyor decoration 5 names no row of table 'Conveyor'"},
        {"required parameter missing", [](TableTexts& t) { RemoveRow(t, "Param", 7); },
         "Data table 'Param': the required parameter 'Reborn_Time' has no row"},
        {"starting balances of one number",
         [](TableTexts& t) { ReplaceLine(t, "Param", 2, Row({"1", "Defalut_Resource", "100"})); },
         "Data table 'Param' line 2: Defalut_Resource '100' is not 2 integers joined by ','"},
        {"coin formula of two numbers",
         [](TableTexts& t) { ReplaceLine(t, "Param", 9, Row({"8", "Game_Coin_FomulaPara", "0.5,10"})); },
         "Data table 'Param' line 9: Game_Coin_FomulaPara '0.5,10' is not 3 floats joined by ','"},
        {"default top bun that is no top bun",
         [](TableTexts& t) { ReplaceLine(t, "Param", 6, Row({"5", "Default_HamburgTop", "10101"})); },
         "Data table 'Param' line 6: Default_HamburgTop 10101 names an ingredient that is not a HamburgTop"},
        {"default package that is a flag",
         [](TableTexts& t) { ReplaceLine(t, "Param", 4, Row({"3", "Default_Package", "3"})); },
         "Data table 'Param' line 4: Default_Package 3 names a decoration that is not a Package"},
        {"parameter given twice", [](TableTexts& t) { t["Param"] += Row({"11", "Reborn_Time", "9"}); },
         "Data table 'Param' line 12: repeats the parameter 'Reborn_Time' of line 8; only the first row is read"},
        {"empty ladder", [](TableTexts& t) { t["PlayTimeUpgrade"] = "#\tnothing\n"; },
         "Data table 'PlayTimeUpgrade': the upgrade ladder has no rows"},
        {"form row missing", [](TableTexts& t) { RemoveRow(t, "UIForm", 17); },
         "Data table 'UIForm': no row for form id 17"},
        {"sound row missing", [](TableTexts& t) { RemoveRow(t, "Sound", 37); },
         "Data table 'Sound': no row for sound id 37"},
        {"entity row missing", [](TableTexts& t) { RemoveRow(t, "Entity", 103); },
         "Data table 'Entity': no row for entity type id 103"},
        {"table not loaded", [](TableTexts& t) { t.erase("Music"); },
         "Data table 'Music': the table is not loaded"},
    };
    for (const Breach& breach : breaches) {
        // Each breach starts from a fresh set, so edits do not pile up and the order of the cases
        // does not matter.
        TableTexts tables = ValidTables();
        breach.Apply(tables);
        const auto messages = Validate(tables);
        // Searches for the message instead of comparing the whole list, because one edit can break
        // several rules. Renumbering scene 2 to 4, for instance, also leaves targets 21 and 22
        // pointing at a scene that is gone. On failure all messages are printed beside the name of
        // the case.
        EXPECT_NE(std::find(messages.begin(), messages.end(), breach.Message), messages.end())
            << breach.Name << ":" << Joined(messages);
    }
}

} // namespace
} // namespace Vedevuz::DataTesting

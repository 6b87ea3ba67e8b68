// The cross-table checks of the level, target, item and catalogue tables.
#include "game/data/GameDataValidator.h"

#include "game/data/CellKinds.h"
#include "game/data/ConveyorLayoutChain.h"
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
#include "game/data/ParamValidator.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Vedevuz {

namespace {

// The ingredient whose arrival closes a burger.
constexpr int kHamburgTopId = 101;
// Entity type ids the kitchen shows by constant.
constexpr int kCatalogueEntityIds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16, 18, 19, 100, 101, 102, 103};
// ValidateCatalogues expands this count to the ids 1 to 17 with OneTo, so the row of a form with a
// higher id is checked only after this number is raised.
constexpr int kFormCount = 17;
constexpr int kSoundCount = 37;

// All tables at once; a member is null when its table is not loaded.
struct Tables {
    // Fetches every table pointer once, so the checks that take a Tables share one view of what is
    // loaded. Only pointers are kept and nothing is owned, so the manager must outlive this
    // object.
    explicit Tables(const DataTableManager& manager)
        : Scene(manager.GetDataTable<DRScene>()), ConveyorLayout(manager.GetDataTable<DRConveyorLayout>()),
          Materail(manager.GetDataTable<DRMaterail>()), Conveyor(manager.GetDataTable<DRConveyor>()),
          Currency(manager.GetDataTable<DRCurrency>()), Param(manager.GetDataTable<DRParam>()),
          Entity(manager.GetDataTable<DREntity>()), Music(manager.GetDataTable<DRMusic>()),
          Sound(manager.GetDataTable<DRSound>()), Decoration(manager.GetDataTable<DRDecoration>()),
          Target(manager.GetDataTable<DRTarget>()), UIForm(manager.GetDataTable<DRUIForm>()),
          OfflineCoinUpgrade(manager.GetDataTable<DROfflineCoinUpgrade>()),
          PlayTimeUpgrade(manager.GetDataTable<DRPlayTimeUpgrade>()),
          PerfectTimeUpgrade(manager.GetDataTable<DRPerfectTimeUpgrade>()) {}

    const DataTable<DRScene>* Scene;
    const DataTable<DRConveyorLayout>* ConveyorLayout;
    const DataTable<DRMaterail>* Materail;
    const DataTable<DRConveyor>* Conveyor;
    const DataTable<DRCurrency>* Currency;
    const DataTable<DRParam>* Param;
    const DataTable<DREntity>* Entity;
    const DataTable<DRMusic>* Music;
    const DataTable<DRSound>* Sound;
    const DataTable<DRDecoration>* Decoration;
    const DataTable<DRTarget>* Target;
    const DataTable<DRUIForm>* UIForm;
    const DataTable<DROfflineCoinUpgrade>* OfflineCoinUpgrade;
    const DataTable<DRPlayTimeUpgrade>* PlayTimeUpgrade;
    const DataTable<DRPerfectTimeUpgrade>* PerfectTimeUpgrade;
};

// Reports each null member once under its table name. The other checks skip a null table in
// silence, so its absence shows up here and nowhere else, and one missing table does not flood the
// report with broken references.
void ReportMissingTables(const Tables& t, ValidationReport& report) {
    // A new member of Tables needs its own entry here, because nothing ties the two lists together
    // at compile time.
    const std::pair<const char*, bool> loaded[] = {
        {"Scene", t.Scene != nullptr},
        {"ConveyorLayout", t.ConveyorLayout != nullptr},
        {"Materail", t.Materail != nullptr},
        {"Conveyor", t.Conveyor != nullptr},
        {"Currency", t.Currency != nullptr},
        {"Param", t.Param != nullptr},
        {"Entity", t.Entity != nullptr},
        {"Music", t.Music != nullptr},
        {"Sound", t.Sound != nullptr},
        {"Decoration", t.Decoration != nullptr},
        {"Target", t.Target != nullptr},
        {"UIForm", t.UIForm != nullptr},
        {"OfflineCoinUpgrade", t.OfflineCoinUpgrade != nullptr},
        {"PlayTimeUpgrade", t.PlayTimeUpgrade != nullptr},
        {"PerfectTimeUpgrade", t.PerfectTimeUpgrade != nullptr},
    };
    for (const auto& [name, isLoaded] : loaded)
        if (!isLoaded) report.Table(name, "the table is not loaded");
}

// "... names no row of table 'X'" when the table is loaded and has no row with the id.
template <class Row, class Ref>
void CheckRef(ValidationReport& report, const char* table, const DataTable<Row>& rows, int rowId,
              const std::string& what, int refId, const char* refTable, const DataTable<Ref>* refRows) {
    // Without the null test, a table that is not loaded would make every reference to it look
    // broken. The message goes to the row that holds the reference, not to the table referred to:
    // a target with SceneId 99 and no scene 99 gives "SceneId 99 names no row of table 'Scene'" on
    // the target's row.
    if (refRows != nullptr && !refRows->HasDataRow(refId))
        report.Row(table, rows, rowId,
                   what + " " + std::to_string(refId) + " names no row of table '" + refTable + "'");
}

// An enum object can hold a number that no enumerator names, so the test goes through the integer:
// 0 and 4 pass, -1 and 5 fail. A further unlock type needs this bound changed together with the
// messages that quote 0..4.
bool IsKnownUnlockType(Vedevuz::UnLockType type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value <= 4;
}

// Scenes: ids 1..N, known unlock type, references, ranges and weights, at least one target.
void ValidateScenes(const Tables& t, ValidationReport& report) {
    if (t.Scene == nullptr) return;
    const auto& scenes = *t.Scene;
    constexpr const char* kTable = "Scene";
    // No return is needed after this message, since both loops below do nothing for an empty
    // table.
    if (scenes.Count() == 0) report.Table(kTable, "the table has no rows");

    // Sorts a separate list of row pointers, so the table keeps its own order. Scenes may
    // therefore stand in any order in the file as long as their ids fill 1..N.
    std::vector<const DRScene*> byId = scenes.GetAllDataRows();
    std::sort(byId.begin(), byId.end(), [](const DRScene* a, const DRScene* b) { return a->Id() < b->Id(); });
    for (std::size_t i = 0; i < byId.size(); ++i) {
        // After sorting, each id must equal its position plus one. For the ids 1, 2, 4 the third
        // row has i = 2, so 3 is expected and 4 is reported.
        const int expected = static_cast<int>(i) + 1;
        if (byId[i]->Id() != expected) {
            report.Row(kTable, scenes, byId[i]->Id(),
                       "scene ids must run 1, 2, 3 ... without gaps, but Id " + std::to_string(byId[i]->Id()) +
                           " stands where " + std::to_string(expected) + " is expected");
            // One gap shifts all later ids as well, so only the first mismatch is reported. With
            // 1, 2, 4, 5 the row 5 would otherwise be reported too, for standing where 4 is
            // expected.
            break;
        }
    }

    // No fault ends the checks of a scene, so a single run can report several faults for the same
    // row.
    for (const DRScene* scene : scenes.GetAllDataRows()) {
        const int id = scene->Id();
        if (!IsKnownUnlockType(scene->UnLockType()))
            report.Row(kTable, scenes, id,
                       "UnLockType " + std::to_string(static_cast<int>(scene->UnLockType())) +
                           " is not an UnLockType (0..4)");
        CheckRef(report, kTable, scenes, id, "BackgroundId", scene->BackgroundId(), "Entity", t.Entity);
        CheckRef(report, kTable, scenes, id, "BackgroundMusicId", scene->BackgroundMusicId(), "Music", t.Music);

        const auto& weights = scene->GetClassGenerateWeight();
        if (!weights) {
            report.Row(kTable, scenes, id,
                       "ClassWeight has " + std::to_string(scene->ClassWeight().size()) +
                           " parts; three integers (Main, Auxiliary, Flavour) are needed");
        } else {
            // A weight of 0 is accepted. The break keeps it to one message per scene, however many
            // of its weights are negative.
            for (const ResourceClass& weight : *weights)
                if (weight.GenerateWeight < 0) {
                    report.Row(kTable, scenes, id, "ClassWeight has a negative weight");
                    break;
                }
        }

        // An unreadable cell and a bad range get different messages, and the first test also
        // guards the reads of Min and Max in the second. Min 3 with Max 3 passes; Min 5 with Max 2
        // fails, and so does any negative Min.
        const RangeCell top = ReadRangeText(scene->HamburgTopCounter());
        if (!top.Range)
            report.Row(kTable, scenes, id,
                       "HamburgTopCounter '" + scene->HamburgTopCounter() + "' is not two integers \"min,max\"");
        else if (top.Range->Min < 0 || top.Range->Max < top.Range->Min)
            report.Row(kTable, scenes, id,
                       "HamburgTopCounter '" + scene->HamburgTopCounter() + "' needs Min >= 0 and Max >= Min");

        // Pairs each field name with the address of its text so that one loop serves all three
        // cells. Taking the address works only while these accessors return references; a return
        // by value would not compile.
        const std::pair<const char*, const std::string*> counts[] = {{"MainResCount", &scene->MainResCount()},
                                                                     {"AuxiliaryResCount", &scene->AuxiliaryResCount()},
                                                                     {"FlavourResCount", &scene->FlavourResCount()}};
        for (const auto& [field, text] : counts) {
            // Only the order of the two ends is tested here. Unlike HamburgTopCounter, a negative
            // Min passes as long as Max is not below it.
            const RangeCell range = ReadRangeText(*text);
            if (!range.Range)
                report.Row(kTable, scenes, id, std::string(field) + " '" + *text + "' is not two integers \"min,max\"");
            else if (range.Range->Max < range.Range->Min)
                report.Row(kTable, scenes, id, std::string(field) + " '" + *text + "' has Max below Min");
        }

        // The counterpart of the SceneId check in ValidateTargets: there each target must name a
        // scene, here each scene must be named by a target. It is skipped while Target is not
        // loaded, as every scene would be reported otherwise.
        if (t.Target != nullptr &&
            t.Target->GetDataRow([id](const DRTarget& target) { return target.SceneId() == id; }) == nullptr)
            report.Row(kTable, scenes, id, "scene " + std::to_string(id) + " has no row of table 'Target'");
    }
}

// The two integer parts of a "type,value" cell, or none.
std::optional<std::pair<int, int>> TypeAndValue(const std::string& text) {
    // Exactly two parts are required, so "1" and "1,2,3" both give none. The optional keeps a bad
    // cell apart from "0,0", which is a valid pair of integers.
    const auto parts = SplitText(text, ',');
    if (parts.size() != 2) return std::nullopt;
    const auto type = TryParseInt(parts[0]);
    const auto value = TryParseInt(parts[1]);
    if (!type || !value) return std::nullopt;
    return std::pair{*type, *value};
}

// Targets: scene, condition and reward cells, reward rows, conveyor layouts (chains).
void ValidateTargets(const Tables& t, ValidationReport& report) {
    if (t.Target == nullptr) return;
    const auto& targets = *t.Target;
    constexpr const char* kTable = "Target";
    // Several targets may share a layout. This set lets its chain be checked once, while the check
    // that the layout exists still runs for each target.
    std::set<int> checkedLayouts;

    for (const DRTarget* target : targets.GetAllDataRows()) {
        const int id = target->Id();
        CheckRef(report, kTable, targets, id, "SceneId", target->SceneId(), "Scene", t.Scene);

        // Only the type of a condition is held to a range; its value may be any integer. "1,50"
        // passes, "3,50" is reported for its type and "1" for its form. The variable stays in
        // scope in the else branch, where it is known to hold a pair.
        if (const auto condition = TypeAndValue(target->condition()); !condition) {
            report.Row(kTable, targets, id, "condition '" + target->condition() + "' is not \"type,value\" integers");
        } else if (condition->first < 0 || condition->first > 2) {
            report.Row(kTable, targets, id,
                       "condition type " + std::to_string(condition->first) + " is not a TargetConditionType (0..2)");
        }

        if (const auto reward = TypeAndValue(target->reward()); !reward) {
            report.Row(kTable, targets, id, "reward '" + target->reward() + "' is not \"type,value\" integers");
        } else {
            // The type decides how this number is checked: for GoldCoin and Diamond any integer
            // passes, while for the three unlock rewards it must be the Id of a row in the
            // matching table. A type without a case falls to the default and is reported there.
            const int value = reward->second;
            switch (static_cast<TargetRewardType>(reward->first)) {
            case TargetRewardType::GoldCoin:
            case TargetRewardType::Diamond: break;
            case TargetRewardType::SceneUnlock:
                CheckRef(report, kTable, targets, id, "SceneUnlock reward", value, "Scene", t.Scene);
                break;
            case TargetRewardType::MaterailUnlock:
                CheckRef(report, kTable, targets, id, "MaterailUnlock reward", value, "Materail", t.Materail);
                break;
            case TargetRewardType::DecorationUnlock:
                CheckRef(report, kTable, targets, id, "DecorationUnlock reward", value, "Decoration", t.Decoration);
                break;
            default:
                report.Row(kTable, targets, id,
                           "reward type " + std::to_string(reward->first) + " is not a TargetRewardType (0..4)");
            }
        }

        // The layout checks stand last because they leave the loop body with continue. A check
        // added after them would be skipped for a target whose layout is absent or was already
        // seen.
        if (t.ConveyorLayout == nullptr) continue;
        const int layoutId = target->ConveyorLayoutId();
        // Layout rows are grouped by OutId, so ConveyorLayoutId names a set of rows rather than
        // one row Id. That is why CheckRef, which looks up a single Id, cannot be used here.
        const auto rows = t.ConveyorLayout->GetDataRows(
            [layoutId](const DRConveyorLayout& row) { return row.OutId() == layoutId; });
        if (rows.empty()) {
            report.Row(kTable, targets, id,
                       "ConveyorLayoutId " + std::to_string(layoutId) + " names no row of table 'ConveyorLayout'");
            // An absent layout never enters checkedLayouts, so each target that names it gets its
            // own message.
            continue;
        }
        // insert gives false for an id already in the set. If targets 1 and 2 both name layout 4,
        // its chain is walked for the first of them and its faults are not repeated for the
        // second.
        if (!checkedLayouts.insert(layoutId).second) continue;
        // A chain fault belongs to the piece that breaks the chain, so it is reported on that
        // ConveyorLayout row and not on the target that led here.
        for (const ChainFault& fault : CheckConveyorChain(rows))
            report.Row("ConveyorLayout", *t.ConveyorLayout, fault.RowId,
                       "layout " + std::to_string(layoutId) + ": " + fault.Reason);
    }
}

// The rule shared by ingredients and decorations: Level is a scene, a TargetUnlock names a
// target of that scene, a coin or diamond unlock has a price.
template <class Row>
void CheckUnlock(const Tables& t, ValidationReport& report, const char* table, const DataTable<Row>& rows,
                 const Row& row, const char* valueField, std::optional<int> unlockValue) {
    // The template asks a row only for Id, Level and UnLockType. The unlock value comes as an
    // argument because the two row types spell its accessor differently (UnlockValue and
    // UnLockValue), and valueField carries the matching name into the messages.
    const int id = row.Id();
    CheckRef(report, table, rows, id, "Level", row.Level(), "Scene", t.Scene);
    const Vedevuz::UnLockType type = row.UnLockType();
    if (!IsKnownUnlockType(type)) {
        report.Row(table, rows, id,
                   "UnLockType " + std::to_string(static_cast<int>(type)) + " is not an UnLockType (0..4)");
        // What unlockValue has to be depends on the type, so an unknown type leaves nothing
        // further to check.
        return;
    }
    if (type == Vedevuz::UnLockType::GoldenUnlock || type == Vedevuz::UnLockType::DiamondUnlock) {
        // The test for an empty value must come first, since it guards the dereference. A price of
        // 0 passes. For unlock types other than coin, diamond and target the value is not looked
        // at, even when it is empty.
        if (!unlockValue || *unlockValue < 0)
            report.Row(table, rows, id,
                       std::string("a coin or diamond unlock needs a price of 0 or more in ") + valueField);
    } else if (type == Vedevuz::UnLockType::TargetUnlock) {
        // A missing value is reported even while the Target table is not loaded; only the lookup
        // itself needs that table.
        if (!unlockValue) {
            report.Row(table, rows, id, std::string("a TargetUnlock needs the Id of a target in ") + valueField);
        } else if (t.Target != nullptr) {
            // The target must exist and also belong to the item's own scene. An item of Level 2
            // with the value 9 is reported when target 9 has SceneId 3, although that row exists.
            const DRTarget* target = t.Target->GetDataRow(*unlockValue);
            if (target == nullptr)
                report.Row(table, rows, id,
                           std::string(valueField) + " " + std::to_string(*unlockValue) +
                               " names no row of table 'Target'");
            else if (target->SceneId() != row.Level())
                report.Row(table, rows, id,
                           std::string(valueField) + " " + std::to_string(*unlockValue) + " names a target of scene " +
                               std::to_string(target->SceneId()) + ", not of its Level " + std::to_string(row.Level()));
        }
    }
}

// Checks the ingredients one by one, then the burger top as a rule of the whole table. An empty
// table therefore still gets a message, the one about ingredient 101.
void ValidateMaterails(const Tables& t, ValidationReport& report) {
    if (t.Materail == nullptr) return;
    const auto& materails = *t.Materail;
    constexpr const char* kTable = "Materail";
    for (const DRMaterail* materail : materails.GetAllDataRows()) {
        const int id = materail->Id();
        // An ingredient shares its Id with its entity: ingredient 101 needs a row 101 in the
        // Entity table. A new ingredient thus takes a row in both tables.
        CheckRef(report, kTable, materails, id, "Id", id, "Entity", t.Entity);
        if (!IsKnownClassType(materail->Type()))
            report.Row(kTable, materails, id,
                       "Type " + std::to_string(static_cast<int>(materail->Type())) + " is not a ClassType (0..3)");
        CheckUnlock(t, report, kTable, materails, *materail, "UnlockValue", materail->UnlockValue());
    }
    // Kept outside the loop because a missing ingredient has no row to report. One message covers
    // both cases, no row 101 and a row 101 of another class.
    const DRMaterail* top = materails.GetDataRow(kHamburgTopId);
    if (top == nullptr || top->Type() != ResourceClass::ClassType::HamburgTop)
        report.Table(kTable, "ingredient 101 must exist and be of class HamburgTop (it closes every burger)");
}

void ValidateDecorations(const Tables& t, ValidationReport& report) {
    if (t.Decoration == nullptr) return;
    const auto& decorations = *t.Decoration;
    constexpr const char* kTable = "Decoration";
    for (const DRDecoration* decoration : decorations.GetAllDataRows()) {
        const int id = decoration->Id();
        // DecorationTypeName doubles as the test for a known type, with null meaning that the type
        // has no name. A new decoration type has to be named there before its rows pass.
        if (DecorationTypeName(decoration->Type()) == nullptr)
            report.Row(kTable, decorations, id,
                       "Type " + std::to_string(static_cast<int>(decoration->Type())) +
                           " is not a DecorationType (1..3)");
        // A conveyor decoration has a Conveyor row under the same Id. The other decoration types
        // have no such partner row to look for.
        if (decoration->Type() == DecorationType::Conveyor)
            CheckRef(report, kTable, decorations, id, "conveyor decoration", id, "Conveyor", t.Conveyor);
        CheckUnlock(t, report, kTable, decorations, *decoration, "UnLockValue", decoration->UnLockValue());
    }
}

void ValidateCurrencies(const Tables& t, ValidationReport& report) {
    if (t.Currency == nullptr) return;
    for (const DRCurrency* currency : t.Currency->GetAllDataRows()) {
        const int type = static_cast<int>(currency->Type());
        if (type != 0 && type != 1)
            report.Row("Currency", *t.Currency, currency->Id(),
                       "Type " + std::to_string(type) + " is not a CurrencyType (0..1)");
    }
}

// Ladders: at least one row and no gap between the smallest and the greatest Id.
template <class Row>
void CheckLadder(ValidationReport& report, const char* table, const DataTable<Row>* rows) {
    // A null table means not loaded, which is reported elsewhere. It is kept apart from a loaded
    // table without rows, which is a fault of the ladder itself.
    if (rows == nullptr) return;
    const Row* lowest = rows->MinIdDataRow();
    const Row* highest = rows->MaxIdDataRow();
    if (lowest == nullptr || highest == nullptr) {
        report.Table(table, "the upgrade ladder has no rows");
        return;
    }
    const int min = lowest->Id();
    const int max = highest->Id();
    // A ladder may start at any Id; only holes between its ends count. The ids 3, 4, 6 give min 3
    // and max 6, and level 5 is reported.
    for (int level = min; level <= max; ++level)
        if (!rows->HasDataRow(level)) {
            report.Table(table, "no row for level " + std::to_string(level) + " between levels " + std::to_string(min) +
                                    " and " + std::to_string(max));
            // Stops at the first hole, so a ladder with several gaps gives one message per run.
            return;
        }
}

void ValidateLadders(const Tables& t, ValidationReport& report) {
    CheckLadder(report, "OfflineCoinUpgrade", t.OfflineCoinUpgrade);
    CheckLadder(report, "PlayTimeUpgrade", t.PlayTimeUpgrade);
    CheckLadder(report, "PerfectTimeUpgrade", t.PerfectTimeUpgrade);
    // The time range exists only in this ladder, so it stays out of the shared template. Equal
    // MinTime and MaxTime pass.
    if (t.PerfectTimeUpgrade != nullptr)
        for (const DRPerfectTimeUpgrade* row : t.PerfectTimeUpgrade->GetAllDataRows())
            if (row->MaxTime() < row->MinTime())
                report.Row("PerfectTimeUpgrade", *t.PerfectTimeUpgrade, row->Id(), "MaxTime is below MinTime");
}

// Reports each listed id that has no row, against the table because there is no line to point at.
// Unlike CheckLadder it goes on after a miss. Rows whose ids are not in the list are ignored.
template <class Row>
void CheckIds(ValidationReport& report, const char* table, const DataTable<Row>* rows, const std::vector<int>& ids,
              const char* what) {
    if (rows == nullptr) return;
    for (int id : ids)
        if (!rows->HasDataRow(id)) report.Table(table, std::string("no row for ") + what + " " + std::to_string(id));
}

// A count of 3 gives 1, 2, 3; a count of 0 or less gives an empty list, for which CheckIds reports
// nothing.
std::vector<int> OneTo(int count) {
    std::vector<int> ids;
    for (int id = 1; id <= count; ++id) ids.push_back(id);
    return ids;
}

// Holds the tables against the ids fixed as constants above, so a new form, sound or catalogue
// entity must be added there to be checked. Entity ids have gaps (no 11 and no 17), hence the
// explicit list instead of OneTo.
void ValidateCatalogues(const Tables& t, ValidationReport& report) {
    CheckIds(report, "UIForm", t.UIForm, OneTo(kFormCount), "form id");
    CheckIds(report, "Sound", t.Sound, OneTo(kSoundCount), "sound id");
    CheckIds(report, "Entity", t.Entity, std::vector<int>(std::begin(kCatalogueEntityIds), std::end(kCatalogueEntityIds)),
             "entity type id");
}

} // namespace

std::vector<std::string> ValidateGameData(const DataTableManager& tables) {
    // Gathered before any check so that all of them see the same pointers. Each check tolerates
    // null tables and only adds to the report, so a fault found by one does not stop the rest, and
    // the order of the calls is the order of the messages.
    const Tables t(tables);
    ValidationReport report;
    ReportMissingTables(t, report);
    ValidateScenes(t, report);
    ValidateTargets(t, report);
    ValidateMaterails(t, report);
    ValidateDecorations(t, report);
    ValidateCurrencies(t, report);
    // Takes the manager instead of t, because Tables is local to this source file; ValidateParams
    // looks up its own tables.
    ValidateParams(tables, report);
    ValidateLadders(t, report);
    ValidateCatalogues(t, report);
    return report.Take();
}

} // namespace Vedevuz

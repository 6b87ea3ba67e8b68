// The parameter catalogue with the shape of each value, and its checks.
#include "game/data/ParamValidator.h"

#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRParam.h"

#include <map>
#include <optional>

namespace Vedevuz {

namespace {

// The table name every message of these checks starts with.
constexpr const char* kTable = "Param";

enum class Shape { Int, PositiveInt, Float, Float01, Bool, IntList, FloatList };
// Both special counts are below 1, so the test Count > 0 in ShapeFault picks out exactly the
// entries that ask for a fixed number of values.
constexpr int kAnyCount = 0;
constexpr int kAtLeastOne = -1;

// One catalogue row. Required matters only when the parameter has no row at all; a present
// parameter is checked against its shape whether it is required or not.
struct CatalogueEntry {
    const char* Name;
    Shape ValueShape;
    int Count; // lists: exact number of entries, or kAnyCount / kAtLeastOne (kAnyCount for single values)
    bool Required;
};

// Every parameter name the game reads, with the shape of its value.
constexpr CatalogueEntry kCatalogue[] = {
    {DRParam::kDefaultResource, Shape::IntList, 2, false},
    {DRParam::kDefaultConveyor, Shape::Int, kAnyCount, false},
    {DRParam::kDefaultPackage, Shape::Int, kAnyCount, false},
    {DRParam::kDefaultFlag, Shape::Int, kAnyCount, false},
    {DRParam::kDefaultHamburgTop, Shape::Int, kAnyCount, false},
    {"Burger_addTime_Perfect", Shape::FloatList, 2, true},
    {"Burger_reduceTime_Fail", Shape::FloatList, kAtLeastOne, false},
    {"Crazy_index_NoReduce", Shape::Int, kAnyCount, false},
    {"Crazy_index_FailReduce", Shape::Int, kAnyCount, false},
    {"Crazy_conveyorSpeed", Shape::FloatList, kAtLeastOne, false},
    {"Score_perfectState", Shape::FloatList, 2, false},
    {"Score_crazyState", Shape::Float, kAnyCount, false},
    {"Reborn_Active", Shape::Bool, kAnyCount, false},
    {"Reborn_Score", Shape::Float, kAnyCount, false},
    {"Reborn_Time", Shape::Float, kAnyCount, true},
    {"Game_Coin_FomulaPara", Shape::FloatList, 3, true},
    {"Game_Reward_Extra", Shape::Int, kAnyCount, true},
    {"Interstitial_Cdtime", Shape::Int, kAnyCount, false},
    {"Offline_Active", Shape::PositiveInt, kAnyCount, false},
    {"Offline_Limit", Shape::Int, kAnyCount, false},
    {"Upgrade_Ad_Active", Shape::Int, kAnyCount, false},
    {"Upgrade_Ad_Ratio", Shape::Float01, kAnyCount, false},
};

// Puts the raw cell text in quotes, so that an empty value or stray spaces stay visible in a
// message.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// Empty when the value has the shape, else the reason.
std::string ShapeFault(const DRParam& param, const CatalogueEntry& entry) {
    // The reason leaves out the parameter name, which ValidateParams puts in front: a Reborn_Time
    // of abc ends up as "Reborn_Time 'abc' is not a float".
    const std::string& value = param.Value();
    switch (entry.ValueShape) {
    case Shape::Int:
        return TryParseInt(value) ? std::string() : Quoted(value) + " is not an integer";
    case Shape::PositiveInt: {
        const auto number = TryParseInt(value);
        // The parse result is tested before it is read, so text that is no number and a number of
        // 0 or less end in the same message.
        return number && *number > 0 ? std::string() : Quoted(value) + " is not an integer above 0";
    }
    case Shape::Float:
        return TryParseFloat(value) ? std::string() : Quoted(value) + " is not a float";
    case Shape::Float01: {
        const auto number = TryParseFloat(value);
        // Both ends count as valid: 0 and 1 pass, 1.01 does not.
        return number && *number >= 0.0f && *number <= 1.0f ? std::string()
                                                            : Quoted(value) + " is not a float in 0..1";
    }
    case Shape::Bool:
        return TryParseBool(value) ? std::string() : Quoted(value) + " is not True or False";
    case Shape::IntList:
    case Shape::FloatList: {
        const bool integers = entry.ValueShape == Shape::IntList;
        const auto parts = param.Values();
        const char* kind = integers ? "integers" : "floats";
        // Only a fixed count is compared here. Burger_addTime_Perfect asks for 2, so a value that
        // splits into one part is reported for its count and its parts are not looked at.
        if (entry.Count > 0 && parts.size() != static_cast<std::size_t>(entry.Count))
            return Quoted(value) + " is not " + std::to_string(entry.Count) + " " + kind + " joined by ','";
        // The wording can say float because the catalogue uses kAtLeastOne with float lists only;
        // an integer list with that count would need its own text.
        if (entry.Count == kAtLeastOne && parts.empty()) return "the value is empty; at least one float is needed";
        // Stops at the first part that does not parse, so a list yields one message however many
        // of its parts are wrong.
        for (const auto& part : parts) {
            const bool ok = integers ? TryParseInt(part).has_value() : TryParseFloat(part).has_value();
            if (!ok) return Quoted(value) + ": " + Quoted(part) + " is not " + (integers ? "an integer" : "a float");
        }
        return {};
    }
    }
    // Every shape returns inside the switch; this line serves only a value outside the enumeration
    // and reports no fault for it.
    return {};
}

// Checks that a Default_* parameter names an existing decoration of the wanted type, with at most
// one message per parameter. It adds none for a value that is not an integer, since ShapeFault has
// already reported that, nor when the decoration table is not loaded.
void CheckDefaultDecoration(const DataTable<DRParam>& params, const DRParam& param, DecorationType type,
                            const DataTable<DRDecoration>* decorations, ValidationReport& report) {
    const auto id = TryParseInt(param.Value());
    if (!id || decorations == nullptr) return;
    const DRDecoration* decoration = decorations->GetDataRow(*id);
    if (decoration == nullptr)
        report.Row(kTable, params, param.Id(),
                   param.Name() + " " + std::to_string(*id) + " names no row of table 'Decoration'");
    else if (decoration->Type() != type)
        report.Row(kTable, params, param.Id(),
                   param.Name() + " " + std::to_string(*id) + " names a decoration that is not a " +
                       DecorationTypeName(type));
}

} // namespace

// Reads the tables passed in and not the ParamSetting cache, but keeps the same rule as
// ParamSetting::Find: the first row with a name is the one that counts. Without a loaded table it
// returns and adds no message.
void ValidateParams(const DataTableManager& tables, ValidationReport& report) {
    const auto* params = tables.GetDataTable<DRParam>();
    if (params == nullptr) return;

    std::map<std::string, const DRParam*> firstByName;
    for (const DRParam* param : params->GetAllDataRows()) {
        // emplace leaves an existing entry alone, so the map keeps the first row of each name and
        // all later checks use that row. With the same name on three rows, the second and the
        // third each get a message that points to the line of the first.
        auto [it, inserted] = firstByName.emplace(param->Name(), param);
        if (!inserted)
            report.Row(kTable, *params, param->Id(),
                       "repeats the parameter " + Quoted(param->Name()) + " of line " +
                           std::to_string(params->LineOfDataRow(it->second->Id())) + "; only the first row is read");
    }

    // Runs over the catalogue and not over the table, so messages come in catalogue order and a
    // row whose name is not in the catalogue passes without one.
    for (const CatalogueEntry& entry : kCatalogue) {
        const auto found = firstByName.find(entry.Name);
        if (found == firstByName.end()) {
            // There is no row to point to, so this is a message about the whole table.
            if (entry.Required) report.Table(kTable, "the required parameter '" + std::string(entry.Name) + "' has no row");
            continue;
        }
        const std::string fault = ShapeFault(*found->second, entry);
        if (!fault.empty()) report.Row(kTable, *params, found->second->Id(), std::string(entry.Name) + " " + fault);
    }

    // The divisor of the coin formula.
    if (auto found = firstByName.find("Game_Coin_FomulaPara"); found != firstByName.end()) {
        // The shape check above has already reported a wrong number of parts; the size test here
        // keeps parts[1] within bounds. A value of 2,0,5 passes the shape check as three floats
        // and is reported here for its 0 in the middle.
        const auto parts = found->second->Values();
        if (parts.size() == 3)
            if (auto divisor = TryParseFloat(parts[1]); divisor && *divisor == 0.0f)
                report.Row(kTable, *params, found->second->Id(), "Game_Coin_FomulaPara divides by 0 (its second value)");
    }

    // Either table may be null here. CheckDefaultDecoration copes with missing decorations, and
    // the ingredient check below is skipped without its table.
    const auto* decorations = tables.GetDataTable<DRDecoration>();
    const auto* materails = tables.GetDataTable<DRMaterail>();
    const std::pair<const char*, DecorationType> defaults[] = {{DRParam::kDefaultConveyor, DecorationType::Conveyor},
                                                               {DRParam::kDefaultPackage, DecorationType::Package},
                                                               {DRParam::kDefaultFlag, DecorationType::Flag}};
    // The names come from the same DRParam constants as the catalogue, so a parameter checked here
    // has also had its shape checked as an integer.
    for (const auto& [name, type] : defaults)
        if (auto found = firstByName.find(name); found != firstByName.end())
            CheckDefaultDecoration(*params, *found->second, type, decorations, report);

    if (auto found = firstByName.find(DRParam::kDefaultHamburgTop); found != firstByName.end() && materails != nullptr) {
        // A value that is not an integer was reported by the shape check, so it is passed over
        // here.
        if (const auto id = TryParseInt(found->second->Value())) {
            const DRMaterail* materail = materails->GetDataRow(*id);
            if (materail == nullptr)
                report.Row(kTable, *params, found->second->Id(),
                           std::string(DRParam::kDefaultHamburgTop) + " " + std::to_string(*id) +
                               " names no row of table 'Materail'");
            else if (materail->Type() != ResourceClass::ClassType::HamburgTop)
                report.Row(kTable, *params, found->second->Id(),
                           std::string(DRParam::kDefaultHamburgTop) + " " + std::to_string(*id) +
                               " names an ingredient that is not a HamburgTop");
        }
    }
}

} // namespace Vedevuz

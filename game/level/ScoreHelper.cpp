// Burger points: result factor from the parameters, ingredient scores, decoration bonuses.
#include "game/level/ScoreHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/datatable/DataRowReader.h"
#include "game/base/DataEnums.h"
#include "game/base/GameEntry.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRParam.h"
#include "game/data/MaterailSetting.h"
#include "game/data/ParamSetting.h"
#include "game/progress/PersistentDataComponent.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

// A float already rounded to a whole number, kept within the integer range (NaN gives 0).
int ToInt(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (whole <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

// The perfect factor: a draw in the closed range of the two numbers of "Score_perfectState",
// whichever of them is smaller; 1 without the parameter or with fewer than two numbers.
float PerfectFactor() {
    const DRParam* param = ParamSetting::Find(ScoreHelper::kPerfectStateParam);
    if (param == nullptr) return 1.0f;
    // The first two parts of the value split at ",", read in place (a burger's score splits nothing).
    const std::string_view value = param->Value();
    const std::size_t firstEnd = value.find(',');
    if (firstEnd == std::string_view::npos) return 1.0f;
    const std::string_view rest = value.substr(firstEnd + 1);
    const std::optional<float> first = TryParseFloat(value.substr(0, firstEnd));
    const std::optional<float> second = TryParseFloat(rest.substr(0, rest.find(',')));
    if (!first || !second) {
        Log::Error(std::string("Parameter \"") + ScoreHelper::kPerfectStateParam + "\": '" + param->Value() +
                   "' is not two numbers \"min,max\"; a perfect burger scores with factor 1");
        return 1.0f;
    }
    return GameEntry::Rng().Range(std::min(*first, *second), std::max(*first, *second));
}

// The Crazy factor: "Score_crazyState" as a float, 1 without the parameter.
float CrazyFactor() {
    const DRParam* param = ParamSetting::Find(ScoreHelper::kCrazyStateParam);
    if (param == nullptr) return 1.0f;
    if (const std::optional<float> value = TryParseFloat(param->Value())) return *value;
    Log::Error(std::string("Parameter \"") + ScoreHelper::kCrazyStateParam + "\": '" + param->Value() +
               "' is not a number; a Crazy burger scores with factor 1");
    return 1.0f;
}

float ResultFactor(MakingFlag flag) {
    switch (flag) {
    case MakingFlag::Perfect: return PerfectFactor();
    case MakingFlag::CrazyPerfect: return CrazyFactor();
    default: return 1.0f;
    }
}

// Sum of the ingredients' Score; an id without a row counts kUnknownMaterailScore.
std::int64_t BasePoints(const std::vector<int>& resTypeIds) {
    const std::vector<const DRMaterail*>& rows = MaterailSetting::CachedMaterail();
    std::int64_t points = 0;
    for (const int id : resTypeIds) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [id](const DRMaterail* candidate) { return candidate != nullptr && candidate->Id() == id; });
        points += row != rows.end() ? (*row)->Score() : ScoreHelper::kUnknownMaterailScore;
    }
    return points;
}

// ScoreType of the decoration in use of the given type; 0 (logged) when its row is missing.
float UsedDecorationScoreType(DecorationType type) {
    const int id = GameEntry::PersistentData().GetUsedDecoration(type);
    const auto* table = GameEntry::DataTable().GetDataTable<DRDecoration>();
    if (const DRDecoration* row = table != nullptr ? table->GetDataRow(id) : nullptr) return row->ScoreType();
    Log::Error(std::string("The ") + DecorationTypeName(type) + " in use has Id " + std::to_string(id) +
               ", which names no row of table 'Decoration'; its score bonus counts 0");
    return 0.0f;
}

} // namespace

int ScoreHelper::HamburgScore(MakingFlag flag, const std::vector<int>& resTypeIds) const {
    const float r = ResultFactor(flag);
    std::int64_t p = BasePoints(resTypeIds);
    const float f = UsedDecorationScoreType(DecorationType::Flag);
    // The package adds whole points: its fraction is dropped toward zero.
    p += ToInt(std::trunc(UsedDecorationScoreType(DecorationType::Package)));
    const float points = (r + f) * static_cast<float>(p);
    // The default rounding mode rounds a half to the even neighbour.
    return ToInt(std::nearbyint(points));
}

} // namespace Vedevuz

// The level reward's parameters.
#include "game/screens/RewardFormParams.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "game/data/ParamSetting.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

namespace Vedevuz::RewardFormParams {

// Turns two text values of the parameter table into checked numbers and multiplies coins without
// overflow. Both readers look up the row on each call, parse its text and test its lower bound,
// returning a fallback instead of failing, so callers need no checks of their own. No state is
// kept between calls.
int RewardExtra() {
    const DRParam* row = ParamSetting::Find(kRewardExtra);
    if (row == nullptr) {
        Log::Error(std::string("RewardForm: the parameter \"") + kRewardExtra + "\" is missing from the table 'Param'; " +
                   "the advertisement pays " + std::to_string(kDefaultRewardExtra) + " times the coins");
        return kDefaultRewardExtra;
    }
    const std::optional<int> value = TryParseInt(row->Value());
    // The empty case is tested first, so the value is read only when parsing succeeded. A multiple
    // of 0 is refused because the video would then pay nothing.
    if (!value || *value < 1) {
        Log::Error(std::string("RewardForm: the parameter \"") + kRewardExtra + "\" (table 'Param', row " +
                   std::to_string(row->Id()) + ") is '" + row->Value() + "', not a whole number of at least 1; " +
                   "the advertisement pays " + std::to_string(kDefaultRewardExtra) + " times the coins");
        return kDefaultRewardExtra;
    }
    return *value;
}

int InterstitialCooldown() {
    const DRParam* row = ParamSetting::Find(kInterstitialCooldown);
    // With 0 the counter test in RewardForm::AnimateClose fails at once, so the interstitial is
    // due after each plain collection.
    if (row == nullptr) return 0;
    const std::optional<int> value = TryParseInt(row->Value());
    if (!value || *value < 0) {
        Log::Error(std::string("RewardForm: the parameter \"") + kInterstitialCooldown + "\" (table 'Param', row " +
                   std::to_string(row->Id()) + ") is '" + row->Value() + "', not a whole number of at least 0; " +
                   "0 is used (an interstitial after every plain collection)");
        return 0;
    }
    return *value;
}

int Multiply(int coins, int multiple) {
    // One factor is widened before multiplying; otherwise the product would overflow as an int.
    // 1,000,000,000 times 3 gives 3,000,000,000, which is cut to INT_MAX, and a negative product
    // becomes 0.
    const std::int64_t product = std::int64_t{coins} * multiple;
    return static_cast<int>(std::clamp<std::int64_t>(product, 0, INT_MAX));
}

} // namespace Vedevuz::RewardFormParams

// The economy formulas that depend on upgrades and the tutorial: offline coins, play time per
// level, the time bonus of a perfect burger, the shop's affordable-ingredient flag and the coins
// of a finished level.
#pragma once

#include "game/data/HbTypes.h"

#include <optional>

namespace Vedevuz {

class DRScene;

class BurgerUtility {
public:
    static constexpr int kDefaultOfflineActive = 10;   // seconds per unit when "Offline_Active" is missing
    static constexpr int kDefaultOfflineLimit = 3600;  // seconds counted when "Offline_Limit" is missing

    // Coins for interval whole seconds of absence: ceil(f x (min(interval, L) / a)) with integer
    // division and a single-precision product; f the offline upgrade's Factor (1 without a row).
    // 0 for interval <= 0. An "Offline_Active" that is missing, not an integer or not positive
    // is logged and 10 is used (it divides).
    static int GetDeactiveRewardCoinCount(int interval);

    // The scene's SceneTime, plus the play-time upgrade's Time once the tutorial grants bonuses.
    static float GetPlayTime(const DRScene& scene);

    // Seconds added per perfect burger by the perfect-time upgrade; none while the tutorial
    // grants no bonuses or when the upgrade level has no row.
    // All three upgrades read a saved level above their ladder as its top row (UpgradeLadder).
    static std::optional<HbRangeFloat> GetPerfectTimeAdd();

    // True when some coin-priced ingredient of an unlocked scene up to the current level is
    // still locked and affordable now (table order, first match ends the search).
    static bool GetBurgerShowTipCounter();

    // Coins at the end of a level: totalScore^p / d + a with "Game_Coin_FomulaPara" = p,d,a in
    // double precision, rounded half to even; 0 for a negative result. A missing or malformed
    // parameter, or a result that is not a finite number, is logged and gives 0; a finite result
    // beyond the integer range gives the largest integer.
    static int GetLevelCoins(int totalScore);
};

} // namespace Vedevuz

// The economy formulas of offline earnings, play time, perfect-burger time and level coins.
#include "game/progress/BurgerUtility.h"

#include "engine/core/Log.h"
#include "framework/datatable/DataRowReader.h"
#include "game/base/GameEntry.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRParam.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRScene.h"
#include "game/data/MaterailSetting.h"
#include "game/data/ParamSetting.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/UpgradeLadder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Vedevuz {

namespace {

// The integer value of a parameter; fallback when there is no row. A value that is not an
// integer is logged and gives the fallback too.
int IntParam(const char* name, int fallback) {
    const DRParam* param = ParamSetting::Find(name);
    if (param == nullptr) return fallback;
    if (const std::optional<int> value = TryParseInt(param->Value())) return *value;
    Log::Error(std::string("Parameter \"") + name + "\": '" + param->Value() + "' is not an integer; " +
               std::to_string(fallback) + " is used");
    return fallback;
}

// A float rounded up to an int, kept within the integer range.
int CeilToInt(float value) {
    const float up = std::ceil(value);
    if (std::isnan(up)) return 0;
    if (up >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (up <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(up);
}

// The seconds of one offline coin unit ("Offline_Active"). The value divides the time away, so a
// missing row, a value that is not an integer and one that is not positive are all reported and
// the default is used.
int OfflineActiveSeconds() {
    constexpr int fallback = BurgerUtility::kDefaultOfflineActive;
    if (ParamSetting::Find("Offline_Active") == nullptr) {
        Log::Error("Parameter \"Offline_Active\" is missing; " + std::to_string(fallback) +
                   " seconds per offline coin unit are used");
        return fallback;
    }
    const int active = IntParam("Offline_Active", fallback);
    if (active > 0) return active;
    Log::Error("Parameter \"Offline_Active\" must be a positive number of seconds, not " + std::to_string(active) +
               "; " + std::to_string(fallback) + " is used");
    return fallback;
}

} // namespace

int BurgerUtility::GetDeactiveRewardCoinCount(int interval) {
    if (interval <= 0) return 0;
    const int active = OfflineActiveSeconds();
    const int limit = IntParam("Offline_Limit", kDefaultOfflineLimit);
    const int seconds = std::min(interval, limit);

    float factor = 1.0f;
    const int level = GameEntry::PersistentData().GetOfflineLevel();
    if (const DROfflineCoinUpgrade* row = UpgradeLadder::LevelRow<DROfflineCoinUpgrade>(level)) factor = row->Factor();

    const float product = factor * static_cast<float>(seconds / active);
    return CeilToInt(product);
}

float BurgerUtility::GetPlayTime(const DRScene& scene) {
    const auto sceneTime = static_cast<float>(scene.SceneTime());
    if (!GameEntry::PersistentData().GuideAllowsExtraBonus()) return sceneTime;
    const int level = GameEntry::PersistentData().GetChallengeTimeLevel();
    const DRPlayTimeUpgrade* row = UpgradeLadder::LevelRow<DRPlayTimeUpgrade>(level);
    return row != nullptr ? sceneTime + row->Time() : sceneTime;
}

std::optional<HbRangeFloat> BurgerUtility::GetPerfectTimeAdd() {
    if (!GameEntry::PersistentData().GuideAllowsExtraBonus()) return std::nullopt;
    const int level = GameEntry::PersistentData().GetPerfectLevel();
    const DRPerfectTimeUpgrade* row = UpgradeLadder::LevelRow<DRPerfectTimeUpgrade>(level);
    if (row == nullptr) return std::nullopt;
    return HbRangeFloat{row->MinTime(), row->MaxTime()};
}

bool BurgerUtility::GetBurgerShowTipCounter() {
    PersistentDataComponent& data = GameEntry::PersistentData();
    const int currentLevel = data.GetCurrentLevel();
    for (const DRMaterail* row : MaterailSetting::CachedMaterail()) {
        if (row == nullptr || row->Level() > currentLevel || row->UnLockType() != UnLockType::GoldenUnlock) continue;
        if (data.GetLevelLockState(row->Level(), row->Level() != 1)) continue;
        if (!data.GetMaterialLockState(row->Id(), true)) continue;
        const std::optional<int> price = row->UnlockValue();
        if (price && data.GetCoinCount() >= *price) return true;
    }
    return false;
}

int BurgerUtility::GetLevelCoins(int totalScore) {
    constexpr const char* kName = "Game_Coin_FomulaPara";
    const DRParam* param = ParamSetting::Find(kName);
    if (param == nullptr) {
        Log::Error(std::string("Parameter \"") + kName + "\" is missing; the level pays no coins");
        return 0;
    }
    const std::vector<std::string> parts = param->Values();
    std::optional<double> p;
    std::optional<double> d;
    std::optional<double> a;
    if (parts.size() >= 3) {
        p = TryParseDouble(parts[0]);
        d = TryParseDouble(parts[1]);
        a = TryParseDouble(parts[2]);
    }
    if (!p || !d || !a) {
        Log::Error(std::string("Parameter \"") + kName + "\" must be three numbers p,d,a, not '" + param->Value() +
                   "'; the level pays no coins");
        return 0;
    }
    const double coins = std::nearbyint(std::pow(static_cast<double>(totalScore), *p) / *d + *a);
    // Infinite as well as not a number: an overflowing power must not pay the largest integer.
    if (!std::isfinite(coins)) {
        Log::Error(std::string("Parameter \"") + kName + "\" '" + param->Value() + "' gives no number for the score " +
                   std::to_string(totalScore) + "; the level pays no coins");
        return 0;
    }
    if (coins < 0.0) return 0;
    if (coins >= 2147483647.0) return std::numeric_limits<int>::max();
    return static_cast<int>(coins);
}

} // namespace Vedevuz

// The upgrades' saved levels and price ladders.
#include "game/screens/UpgradeSheets.h"

#include "engine/core/Log.h"
#include "game/base/GameEntry.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/progress/UpgradeLadder.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

namespace {

// The index of a row is the sheet number, and the switches below rely on it: row 1 must stay the
// perfect-time upgrade and row 2 the offline one, while row 0 belongs to their default branches.
constexpr UpgradeSheet kSheets[UpgradeSheets::kCount] = {
    {"Upgrade_Time_Name", "Upgrade_Time_Des", "time", "PlayTimeUpgrade"},
    {"Upgrade_Perfect_Name", "Upgrade_Perfect_Des", "perfect", "PerfectTimeUpgrade"},
    {"Upgrade_Offline_Name", "Upgrade_Offline_Des", "offline", "OfflineCoinUpgrade"},
};

// A missing row gives an empty optional instead of 0, so a gap in the ladder stays distinct from a
// row whose Coin is 0.
template <class Row>
std::optional<int> CoinOf(int id) {
    const Row* row = UpgradeLadder::RowAt<Row>(id);
    if (row == nullptr) return std::nullopt;
    return row->Coin();
}

std::optional<int> LadderCoin(int sheet, int id) {
    switch (sheet) {
    case 1: return CoinOf<DRPerfectTimeUpgrade>(id);
    case 2: return CoinOf<DROfflineCoinUpgrade>(id);
    default: return CoinOf<DRPlayTimeUpgrade>(id);
    }
}

} // namespace

// Falls back to row 0 just as the switches fall to their default, so an out-of-range sheet gets
// play-time texts together with play-time levels.
const UpgradeSheet& UpgradeSheets::Sheet(int sheet) { return kSheets[sheet >= 0 && sheet < kCount ? sheet : 0]; }

int UpgradeSheets::GetMaxLevel(int sheet) {
    switch (sheet) {
    case 1: return UpgradeLadder::MaxId<DRPerfectTimeUpgrade>();
    case 2: return UpgradeLadder::MaxId<DROfflineCoinUpgrade>();
    default: return UpgradeLadder::MaxId<DRPlayTimeUpgrade>();
    }
}

int UpgradeSheets::GetSavedLevel(int sheet) {
    PersistentDataComponent& data = GameEntry::PersistentData();
    switch (sheet) {
    case 1: return data.GetPerfectLevel();
    case 2: return data.GetOfflineLevel();
    default: return data.GetChallengeTimeLevel();
    }
}

// The inner max keeps the upper bound from dropping below the lower one, which std::clamp
// requires. With a top of 5, a saved 7 reads as 5 and a saved -1 as 0; the stored value itself is
// not changed.
int UpgradeSheets::GetLevel(int sheet) { return std::clamp(GetSavedLevel(sheet), 0, std::max(0, GetMaxLevel(sheet))); }

bool UpgradeSheets::SetLevel(int sheet, int level) {
    // Tested before any setter runs, so a refused level leaves the saved one as it was: with a top
    // of 5, level 5 is stored and 6 is only logged.
    if (level > GetMaxLevel(sheet)) {
        Log::Error(std::string("UpgradeCont: level ") + std::to_string(level) + " of the " + Sheet(sheet).Content +
                   " upgrade lies above the greatest Id of table '" + Sheet(sheet).LadderTable + "'; nothing is stored");
        return false;
    }
    PersistentDataComponent& data = GameEntry::PersistentData();
    switch (sheet) {
    case 1: data.SetPerfectLevel(level); break;
    case 2: data.SetOfflineLevel(level); break;
    default: data.SetChallengeTimeLevel(level); break;
    }
    return true;
}

std::optional<int> UpgradeSheets::NextLevelCoin(int sheet) {
    const int level = GetLevel(sheet);
    // At the top there is no row to look up. With a top of 5, level 2 asks for the Coin of row 3,
    // and level 5 returns none here.
    if (level >= GetMaxLevel(sheet)) return std::nullopt;
    return LadderCoin(sheet, level + 1);
}

// Tells apart the two cases in which NextLevelCoin returns none. With rows 1, 2 and 4, level 2
// gives true because row 3 is missing below the top, while level 4 gives false.
bool UpgradeSheets::HasGapAboveLevel(int sheet) {
    const int level = GetLevel(sheet);
    return level < GetMaxLevel(sheet) && !LadderCoin(sheet, level + 1).has_value();
}

} // namespace Vedevuz

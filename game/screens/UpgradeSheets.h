// The three upgrades the board sells, as rules over their saved levels and their price ladders:
// sheet 0 play time ("Challenge_TimeLevel", table "PlayTimeUpgrade"), 1 perfect-burger time
// ("Perfect_Level", "PerfectTimeUpgrade"), 2 offline earnings ("Offline_EarningLevel",
// "OfflineCoinUpgrade"). Row Id L of a ladder is level L; its Coin is the price of reaching it.
#pragma once

#include <optional>

namespace Vedevuz {

struct UpgradeSheet {
    const char* NameKey;     // dictionary key of the upgrade's name
    const char* DesKey;      // dictionary key of its description
    const char* Content;     // the statistics' "content"
    const char* LadderTable; // the ladder's table name, for messages
};

class UpgradeSheets {
public:
    static constexpr int kCount = 3;

    // The sheet's texts and names; sheet outside 0..2 reads as sheet 0.
    static const UpgradeSheet& Sheet(int sheet);

    // The greatest Id of the sheet's ladder; 0 for an empty or missing table.
    static int GetMaxLevel(int sheet);
    // The saved level as stored (it may lie above the ladder after the tables changed).
    static int GetSavedLevel(int sheet);
    // The level the board works with: the saved level, read as the ladder's top when above it
    // and as 0 when negative.
    static int GetLevel(int sheet);
    // Stores level, capped at the ladder's top; false (and nothing stored) for a level above it.
    static bool SetLevel(int sheet, int level);

    // The Coin of the row GetLevel() + 1: the price of the next level. None at the top of the
    // ladder and where the ladder has a gap there: then the upgrade is not for sale.
    static std::optional<int> NextLevelCoin(int sheet);
    // True where the ladder has a gap above the current level: no row GetLevel() + 1 although
    // rows above it exist.
    static bool HasGapAboveLevel(int sheet);
};

} // namespace Vedevuz

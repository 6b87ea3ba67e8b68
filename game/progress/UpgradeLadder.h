// The price ladders of the upgrades (tables "PlayTimeUpgrade", "PerfectTimeUpgrade",
// "OfflineCoinUpgrade") as rules over a saved level. Row Id L is level L; the greatest Id is the
// top of the ladder. A saved level above the top (an older save, or a ladder that was shortened)
// reads as the top row, so the effect of a bought level is never lost.
#pragma once

#include "game/base/GameEntry.h"

#include <algorithm>

namespace Vedevuz::UpgradeLadder {

// The greatest Id of the ladder; 0 for an empty or missing table.
template <class Row>
int MaxId() {
    const auto* table = GameEntry::DataTable().GetDataTable<Row>();
    if (table == nullptr) return 0;
    int max = 0;
    for (const Row* row : table->GetAllDataRows()) max = std::max(max, row->Id());
    return max;
}

// The row with that Id, or null.
template <class Row>
const Row* RowAt(int id) {
    const auto* table = GameEntry::DataTable().GetDataTable<Row>();
    return table != nullptr ? table->GetDataRow(id) : nullptr;
}

// The level a saved level stands for: itself within the ladder, the top above it, 0 below 0.
template <class Row>
int EffectiveLevel(int savedLevel) {
    return std::clamp(savedLevel, 0, std::max(0, MaxId<Row>()));
}

// The row whose effect the saved level gives; null for level 0 and for a gap in the ladder.
template <class Row>
const Row* LevelRow(int savedLevel) {
    return RowAt<Row>(EffectiveLevel<Row>(savedLevel));
}

} // namespace Vedevuz::UpgradeLadder

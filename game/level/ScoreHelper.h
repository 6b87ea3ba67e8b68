// Points of one finished burger: the ingredients' scores, the result factor, and the bonuses of
// the flag and package decorations in use.
#pragma once

#include "game/base/events/EventEnums.h"

#include <vector>

namespace Vedevuz {

class ScoreHelper {
public:
    // Parameter names read by the scoring.
    static constexpr const char* kPerfectStateParam = "Score_perfectState";
    static constexpr const char* kCrazyStateParam = "Score_crazyState";
    // Points of an ingredient id that has no "Materail" row.
    static constexpr int kUnknownMaterailScore = 10;

    ScoreHelper() = default;

    // Points of a burger with result flag made of the ingredient type ids resTypeIds (buns
    // included): (r + f) x (sum of the ingredients' Score + the package's ScoreType truncated),
    // in single precision, rounded half to even. r is a draw from "Score_perfectState" for
    // Perfect, "Score_crazyState" for CrazyPerfect, 1 otherwise; f is the flag's ScoreType.
    // Needs a bound GameEntry; a Perfect burger draws from GameEntry::Rng().
    int HamburgScore(MakingFlag flag, const std::vector<int>& resTypeIds) const;
};

} // namespace Vedevuz

// The tutorial as the rest of the game sees it: the bonus gate read from the saved guide step,
// and the single guide instance with its inner step, its block on the kitchen and the signals
// the kitchen sends. The phase actions (mask form texts, saved phase changes) join with the
// tutorial's step machine; until then NextStep only records the inner step and the kitchen's
// signals change nothing.
#pragma once

#include "game/base/events/EventEnums.h"

namespace Vedevuz {

class Plate;

class PlayerGuidHelper {
public:
    // The instance of the run, created on first use.
    static PlayerGuidHelper& SharedHelper();
    // Forgets the instance (a new game context).
    static void Reset();

    // True when the tutorial no longer holds back bonuses: the guide step ("Guide_Step") is not
    // 1, 2 or 3. Upgrades, the perfect-time bonus and the background bonus apply only then.
    static bool GetExtarBonus();

    // Step inside the current phase; negative after a phase was completed in this run.
    int InnerStep = 0;
    // The entity id of the upgrades board, handed over when the board has come in at guide
    // step 4 (the tutorial points at it); 0 while none was handed over.
    int UpgradeContId = 0;
    // While true the conveyors, belts and ingredients stand still.
    bool GuideBlockOp = false;
    // Which part of phase 5 runs: 1 the burger shop, 2 the target board (set as each opens;
    // 0 before either did). Lives only in the run.
    int Guide5Type = 0;

    // Advances the step machine; plate is used by the first phase's plate mask only.
    void NextStep(int step, Plate* plate = nullptr);
    // The kitchen reports a finished (or failed) burger.
    void MakeBurgerBySelf(MakingFlag flag);
    // The kitchen reports the start and the end of a Crazy phase.
    void StartCrazy();
    void EndCrazy();
};

} // namespace Vedevuz

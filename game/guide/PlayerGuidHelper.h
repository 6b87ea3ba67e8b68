// The tutorial's step machine: the one object that knows where a new player stands. The saved
// phase ("Guide_Step": 1 first level, 2 second level, 3 third level with its Crazy phase,
// 4 upgrades board, 5 burger shop and target board, 0 done) and the run's inner step inside it.
// The kitchen, the forms and the guide mask report to it; it tells the mask what to show, stores
// the next phase when one ends and sends one statistic per finished phase.
#pragma once

#include "game/base/events/EventEnums.h"

namespace Vedevuz {

class GameObject;
class IGuideMask;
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
    // The level runs as a lesson (no score, time or counters): a phase other than 0 and 5 whose
    // lesson has not ended in this run.
    bool IsInGuide() const;
    // Perfect burgers count: after the first lessons, and in the third lesson while it runs.
    bool PerfectFlag() const;
    // The result board of a lesson level goes on by itself: to the next lesson (Top2Guide), or
    // to the menu after the third (Top3Guide).
    bool Top2Guide() const;
    bool Top3Guide() const;

    // Step inside the current phase; negative after a phase was completed in this run (−1, −2,
    // −3 for the three lesson levels).
    int InnerStep = 0;
    // The entity id of the upgrades board, handed over when the board has come in at guide
    // step 4 (the tutorial points at it); 0 while none was handed over.
    int UpgradeContId = 0;
    // While true the conveyors, belts and ingredients stand still.
    bool GuideBlockOp = false;
    // Which part of phase 5 runs: 1 the burger shop, 2 the target board (set as each opens;
    // 0 before either did). Lives only in the run.
    int Guide5Type = 0;
    // The open guide mask, registered by the mask itself while it is open.
    IGuideMask* GuideForm = nullptr;

    // The menu of a lesson level opens: guide mode, and the lesson starts from its beginning
    // (a lesson cut short by leaving the level is played again cleanly).
    void Init();
    // Advances the step machine; plate is used by the first phase's plate window only.
    void NextStep(int step, Plate* plate = nullptr);
    // The kitchen reports a finished (or failed) burger.
    void MakeBurgerBySelf(MakingFlag flag);
    // The kitchen reports the start and the end of a Crazy phase.
    void StartCrazy();
    void EndCrazy();
    // The time form hands over its time panel (null when it has none) for the first lesson's
    // last window.
    void Guide1Step4(GameObject* timePanel);
    void HideFingerRelease();

private:
    // Stores the next phase and sends the finished phase's statistic.
    void CompletePhase(int nextStep, int finishedPhase);
    // The mask, or null with a note of what could not be shown.
    IGuideMask* Form(const char* what) const;
};

} // namespace Vedevuz

// The level's counters and the rules that change them: what one finished burger does to the
// score, the timer, the perfect streak and the Crazy meter (entering and leaving a Crazy
// phase), when the time is up, and when a revive is earned. Plain state and arithmetic with no
// running game behind it; the level procedure reads the tables and the tutorial, asks here, and
// shows the outcome (effects, sounds, HUD, trace) in its own order.
#pragma once

#include "game/base/events/EventEnums.h"
#include "game/data/HbTypes.h"
#include "game/level/ResultData.h"

#include <optional>

namespace Vedevuz {

class Random;

class LevelRules {
public:
    // The perfect burgers needed to start Crazy when the scene's CrazyIndex is 0 or less.
    static constexpr int kDefaultCrazyIndex = 5;
    // Seconds a watched revive advertisement adds.
    static constexpr float kReviveSeconds = 15.0f;

    // Where the tutorial stands when a burger is finished (saved guide step g, inner step i).
    struct Gates {
        int GuideStep = 0;
        int GuideInnerStep = 0;
        int CurrentLevel = 1;
    };

    // A change of the timer to show: Seconds gained (Increase) or lost.
    struct TimeChange {
        float Seconds = 0.0f;
        bool Increase = true;
    };

    // What one burger did, in the order the procedure shows it.
    struct Outcome {
        int Points = 0;                  // the burger's points (0 for a break or a failure)
        std::optional<TimeChange> Time;  // shown, and already applied to the timer
        bool ShowPoints = false;         // points rise from the plate and its picture is kept
        bool PerfectEffect = false;      // the perfect banner, with Streak
        bool MissMark = false;           // the miss mark and its sound over the plate (a failure)
        int Streak = 0;                  // length of the perfect run after this burger
        int SoundId = 0;                 // 0: none
        bool CountsPerfect = false;      // the meter is handed to the game state (PerfectFlag)
        int Meter = 0;                   // Crazy progress after the burger, before a phase starts
        int CrazyIndex = 0;              // perfect burgers this phase needed when the burger ended
        bool CrazyStarted = false;
        int CrazyLeft = 0;               // Crazy burgers still to make, shown during a phase
        std::optional<int> NextCrazyIndex; // set when the phase ended: what the next one needs
    };

    // True when the guide step is 0 or above 3; for steps 1..3 only when the step is 3 and the
    // inner step is 0 or more. Perfect burgers then count toward Crazy.
    static bool PerfectFlag(int guideStep, int innerStep);
    // False for step 0; otherwise true when the step is not 5 and the inner step is 0 or more.
    // In the guide a burger earns no score, time or counters.
    static bool IsInGuide(int guideStep, int innerStep);
    // The result board of a lesson level goes on by itself: to the next lesson (steps 1 and 2,
    // or 3 once its lesson has ended), or to the menu (Top3Guide: steps 1 to 3, or 4 once the
    // third lesson has ended in this run).
    static bool Top2Guide(int guideStep, int innerStep);
    static bool Top3Guide(int guideStep, int innerStep);
    // Whether a burger with this flag has points (Perfect, CrazyPerfect, Successful).
    static bool IsScored(MakingFlag flag);

    // The counters of a new visit: score, burgers, streak, meter and the time-up and revive
    // flags. Time and the level's settings stay until the next SetLevel.
    void Reset();
    // A level begins (or its settings are re-read): its play time, the perfect time range
    // (none: perfect burgers add nothing), the failure loss (none: the last loss is kept), the
    // scene's CrazyIndex and the two parameters that spare the meter.
    void SetLevel(float playTime, std::optional<HbRangeFloat> perfectTime, std::optional<float> failureLoss,
                  int crazyIndex, int noReduceLevel, int failReduceLevel);

    // One finished burger with its points: updates every counter and says what to show. A
    // perfect burger outside the guide draws its time gain from rng (after its points).
    Outcome CookingEnd(MakingFlag flag, int points, const Gates& gates, Random& rng);

    // A frame of the timer: elapseSeconds go by while it runs; the time never stays below 0.
    void AdvanceTime(float elapseSeconds, bool running);
    // True once when the time has run out outside a Crazy phase: the time-up is declared.
    bool TakeTimesUp(bool crazy);
    // A revive is offered once per level when active and the score reaches factor x the
    // level's highest score, rounded half to even.
    bool OfferRevive(bool active, float factor, int highestScore);
    // The watched revive adds kReviveSeconds; the time-up may come again.
    void Revive();
    // The time-up may come again (the first tutorial level restarts its timer).
    void ClearTimesUp() { gameOverShown = false; }

    int PerfectProgress() const { return PerfectCount; }
    int TotalScore() const { return hamburgTotalScore; }
    int CrazySettingCount() const { return perfectSettingCnt; }
    int CrazyBurgersLeft() const { return CrazyPerfectCnt; }
    int ContinuousPerfect() const { return m_ContinuousPerfect; }
    float RemainingTime() const { return remainingTime; }
    float RealTime() const { return realTime; }
    // Seconds a perfect burger adds (drawn in this range); none when perfect burgers add nothing.
    const std::optional<HbRangeFloat>& PerfectTimeRange() const { return addTimeRange; }
    bool Revived() const { return revived; }
    // The counts of the level so far, as the result board gets them (before the score factor).
    ResultData CurrentResult() const { return {RealPerfectCount, SucCount, FailedCount, hamburgTotalScore}; }

private:
    // A break or a failure lowers the meter, except in the tutorial's first phases, at levels up
    // to the no-reduce level, and for a break at exactly the fail-reduce level.
    void LowerMeter(MakingFlag flag, const Gates& gates);
    // Enters Crazy when the meter is full; leaves it when its last burger is made.
    void MoveCrazyPhase(Outcome& outcome, bool perfectFlag, const Gates& gates);

    int PerfectCount = 0;
    int RealPerfectCount = 0;
    int SucCount = 0;
    int FailedCount = 0;
    int CrazyPerfectCnt = 0;
    int hamburgTotalScore = 0;
    int perfectSettingCnt = kDefaultCrazyIndex;
    float remainingTime = 0.0f;
    float realTime = 0.0f;
    std::optional<HbRangeFloat> addTimeRange;
    float reduceTime = 0.0f;
    bool gameOverShown = false;
    bool revived = false;
    int m_ContinuousPerfect = 0;
    int m_NoReduceLevel = 0;
    int m_FailReduceLevel = 0;
};

} // namespace Vedevuz

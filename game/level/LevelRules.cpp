// The level's rules: a burger's consequences, the timer, Crazy phases and the revive.
#include "game/level/LevelRules.h"

#include "engine/core/Random.h"
#include "game/base/Constant.h"

#include <cmath>

namespace Vedevuz {

// Turns each finished burger into changes of score, timer, streak and Crazy meter, and decides
// when time is up and a revive is earned. CookingEnd asks PerfectFlag and IsInGuide what counts
// during the guide, updates the counters, and calls MoveCrazyPhase last, so a phase can start or
// end on that same burger. SetLevel supplies the play time and thresholds, which Reset leaves
// alone. AdvanceTime lowers the clock that TakeTimesUp tests, and Revive lets that test succeed
// again.
bool LevelRules::PerfectFlag(int guideStep, int innerStep) {
    if (guideStep == 0 || guideStep > 3) return true;
    return guideStep == 3 && innerStep >= 0;
}

bool LevelRules::IsInGuide(int guideStep, int innerStep) {
    if (guideStep == 0) return false;
    return guideStep != 5 && innerStep >= 0;
}

bool LevelRules::Top2Guide(int guideStep, int innerStep) {
    return guideStep == 1 || guideStep == 2 || (guideStep == 3 && innerStep < 0);
}

bool LevelRules::Top3Guide(int guideStep, int innerStep) {
    return (guideStep >= 1 && guideStep <= 3) || (guideStep == 4 && innerStep < 0);
}

bool LevelRules::IsScored(MakingFlag flag) {
    return flag == MakingFlag::CrazyPerfect || flag == MakingFlag::Perfect || flag == MakingFlag::Successful;
}

void LevelRules::Reset() {
    m_ContinuousPerfect = 0;
    PerfectCount = 0;
    RealPerfectCount = 0;
    SucCount = 0;
    FailedCount = 0;
    CrazyPerfectCnt = 0;
    hamburgTotalScore = 0;
    gameOverShown = false;
    revived = false;
}

void LevelRules::SetLevel(float playTime, std::optional<HbRangeFloat> perfectTime, std::optional<float> failureLoss,
                          int crazyIndex, int noReduceLevel, int failReduceLevel) {
    remainingTime = realTime = playTime;
    addTimeRange = perfectTime;
    if (failureLoss) reduceTime = *failureLoss;
    // Also discards the raises MoveCrazyPhase made to the threshold after earlier phases.
    perfectSettingCnt = crazyIndex > 0 ? crazyIndex : kDefaultCrazyIndex;
    m_NoReduceLevel = noReduceLevel;
    m_FailReduceLevel = failReduceLevel;
}

LevelRules::Outcome LevelRules::CookingEnd(MakingFlag flag, int points, const Gates& gates, Random& rng) {
    const bool pf = PerfectFlag(gates.GuideStep, gates.GuideInnerStep);
    const bool inGuide = IsInGuide(gates.GuideStep, gates.GuideInnerStep);
    Outcome outcome;
    // Filled in the guide too, so points can be shown there although the total score stays
    // unchanged.
    outcome.Points = IsScored(flag) ? points : 0;
    outcome.ShowPoints = IsScored(flag);

    if (flag == MakingFlag::CrazyPerfect) {
        if (!inGuide) hamburgTotalScore += points;
        --CrazyPerfectCnt;
        outcome.SoundId = Constant::Sound::GetPerfectSoundId(m_ContinuousPerfect);
    } else if (flag == MakingFlag::Perfect) {
        if (pf) {
            ++PerfectCount;
            ++RealPerfectCount;
            ++m_ContinuousPerfect;
        }
        // The two gates differ: at guide step 3, inner step 0, a perfect burger raises the meter
        // and streak but earns no time or score.
        if (!inGuide) {
            // Without any range (no upgrade row and no parameter) a perfect burger adds no time.
            const float gain = addTimeRange ? rng.Range(addTimeRange->Min, addTimeRange->Max) : 0.0f;
            outcome.Time = TimeChange{gain, true};
            remainingTime += gain;
            realTime += gain;
            hamburgTotalScore += points;
        }
        outcome.PerfectEffect = true;
        outcome.SoundId = Constant::Sound::GetPerfectSoundId(m_ContinuousPerfect);
    } else {
        m_ContinuousPerfect = 0;
        if (flag == MakingFlag::Successful) {
            if (!inGuide) {
                ++SucCount;
                hamburgTotalScore += points;
            }
            outcome.SoundId = Constant::Sound::BurgerFinish;
        } else {
            LowerMeter(flag, gates);
            outcome.MissMark = flag == MakingFlag::Failure;
            if (flag == MakingFlag::Failure && !inGuide) {
                ++FailedCount;
                outcome.Time = TimeChange{reduceTime, false};
                remainingTime -= reduceTime;
                realTime -= reduceTime;
            }
        }
    }
    // Taken before MoveCrazyPhase, which may clear the streak when a phase ends.
    outcome.Streak = m_ContinuousPerfect;
    outcome.CountsPerfect = pf;
    MoveCrazyPhase(outcome, pf, gates);
    return outcome;
}

void LevelRules::LowerMeter(MakingFlag flag, const Gates& gates) {
    if (gates.GuideStep != 0 && gates.GuideStep < 4) return;
    // With a no-reduce level of 3 and a fail-reduce level of 5, nothing is lost at level 3, only a
    // failure costs one at level 5, and a break or a failure does at level 6.
    if (gates.CurrentLevel > m_NoReduceLevel && (m_FailReduceLevel != gates.CurrentLevel || flag == MakingFlag::Failure))
        --PerfectCount;
    if (PerfectCount < 0) PerfectCount = 0;
}

// With a threshold of 5, the fifth counted perfect reports Meter 5, empties the meter and sets
// CrazyPerfectCnt to 4, so CrazyLeft is 5. Five CrazyPerfect burgers bring it to -1: CrazyLeft is
// 0, the phase ends, and the next one needs 6.
void LevelRules::MoveCrazyPhase(Outcome& outcome, bool perfectFlag, const Gates& gates) {
    outcome.Meter = PerfectCount;
    outcome.CrazyIndex = perfectSettingCnt;
    if (PerfectCount >= perfectSettingCnt && perfectFlag) {
        PerfectCount = 0;
        CrazyPerfectCnt = perfectSettingCnt - 1;
        outcome.CrazyStarted = true;
    }
    outcome.CrazyLeft = CrazyPerfectCnt + 1;
    // The end is -1 because 0 still means one burger to make, and is also the resting value.
    if (CrazyPerfectCnt < 0) {
        // The third tutorial phase keeps the length of its one Crazy phase.
        const bool guideCrazy = gates.GuideStep == 3 && gates.GuideInnerStep >= 1;
        outcome.NextCrazyIndex = guideCrazy ? perfectSettingCnt : ++perfectSettingCnt;
        m_ContinuousPerfect = 0;
        CrazyPerfectCnt = 0;
    }
}

void LevelRules::AdvanceTime(float elapseSeconds, bool running) {
    if (running) remainingTime -= elapseSeconds;
    // Runs while stopped too, so a failure's loss that took the time below 0 is corrected here.
    // realTime is not lowered by passing time.
    if (remainingTime <= 0.0f) remainingTime = 0.0f;
}

bool LevelRules::TakeTimesUp(bool crazy) {
    // Less than 0.0001 seconds left counts as run out.
    if (static_cast<double>(remainingTime) - 0.0001 >= 0.0 || gameOverShown || crazy) return false;
    gameOverShown = true;
    return true;
}

bool LevelRules::OfferRevive(bool active, float factor, int highestScore) {
    if (!active || revived) return false;
    // Factor 0.5 and a highest score of 25 give 12.5, rounded to 12, so a score of 12 is enough.
    const int threshold = static_cast<int>(std::nearbyint(factor * static_cast<float>(highestScore)));
    if (threshold > hamburgTotalScore) return false;
    // Set by the offer itself, so one that is not taken up does not return before Reset.
    revived = true;
    return true;
}

void LevelRules::Revive() {
    gameOverShown = false;
    remainingTime += kReviveSeconds;
    realTime += kReviveSeconds;
}

} // namespace Vedevuz

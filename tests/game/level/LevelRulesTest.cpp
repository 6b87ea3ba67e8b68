// The level's rules at their boundaries, without a running game: when Crazy starts and how the
// next phase grows, what a failure costs, the meter's forgiveness at early levels, the perfect
// streak, the tutorial's gates, the time-up outside Crazy, and the revive threshold.
#include "engine/core/Random.h"
#include "game/base/Constant.h"
#include "game/level/LevelRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// One-letter names let a run of burgers be read at a glance, as in {P, P, P}.
constexpr MakingFlag P = MakingFlag::Perfect;
constexpr MakingFlag S = MakingFlag::Successful;
constexpr MakingFlag B = MakingFlag::Breaking;
constexpr MakingFlag F = MakingFlag::Failure;
constexpr MakingFlag C = MakingFlag::CrazyPerfect;

// A finished tutorial at the given level.
LevelRules::Gates Played(int level = 3) { return {0, 0, level}; }

class LevelRulesTest : public ::testing::Test {
protected:
    // A 60 s level whose perfect burgers add exactly 2 s and whose failures cost 3 s.
    void StartLevel(int crazyIndex, int noReduce = 0, int failReduce = 0) {
        // Loops call this once per case. Reset has to come before SetLevel, which does not clear
        // everything by itself: a loss setting, for one, outlives it when none is given.
        m_Rules.Reset();
        // Both ends of the range are 2, so the bonus is 2 s whatever the random generator draws.
        // That is what makes the times below exact.
        m_Rules.SetLevel(60.0f, HbRangeFloat{2.0f, 2.0f}, 3.0f, crazyIndex, noReduce, failReduce);
    }
    LevelRules::Outcome Burger(MakingFlag flag, const LevelRules::Gates& gates = Played(), int points = 10) {
        return m_Rules.CookingEnd(flag, points, gates, m_Rng);
    }
    // Plays the flags and returns the outcome of the last.
    LevelRules::Outcome Burgers(const std::vector<MakingFlag>& flags, const LevelRules::Gates& gates = Played()) {
        // Returns only the last outcome; the earlier burgers still act on m_Rules. An empty list
        // gives a default outcome.
        LevelRules::Outcome last;
        for (const MakingFlag flag : flags) last = Burger(flag, gates);
        return last;
    }

    LevelRules m_Rules;
    Random m_Rng{7};
};

TEST_F(LevelRulesTest, CrazyStartsWithThePerfectBurgerThatFillsTheMeter) {
    StartLevel(3);
    LevelRules::Outcome second = Burgers({P, P});
    EXPECT_FALSE(second.CrazyStarted);
    EXPECT_EQ(second.Meter, 2);

    LevelRules::Outcome third = Burger(P);
    EXPECT_TRUE(third.CrazyStarted) << "the third of three perfect burgers starts the phase";
    EXPECT_EQ(third.Meter, 3) << "the full meter is shown before the phase empties it";
    EXPECT_EQ(third.CrazyLeft, 3);
    // The outcome and the rules differ on purpose here: the outcome carries the full meter of 3
    // for display, while the progress kept for the next phase is already back at 0.
    EXPECT_EQ(m_Rules.PerfectProgress(), 0);
}

TEST_F(LevelRulesTest, ACrazyPhaseLastsItsIndexAndTheNextNeedsOneMore) {
    StartLevel(3);
    Burgers({P, P, P});
    const std::vector<int> left{2, 1, 0};
    for (std::size_t i = 0; i < left.size(); ++i) {
        LevelRules::Outcome crazy = Burger(C);
        EXPECT_EQ(crazy.CrazyLeft, left[i]) << "crazy burger " << i + 1;
        // The next index is reported only by the burger that ends the phase. With index 3 the left
        // counts run 2, 1, 0, and the third burger brings the growth to 4.
        EXPECT_EQ(crazy.NextCrazyIndex.has_value(), i + 1 == left.size()) << "crazy burger " << i + 1;
    }
    EXPECT_EQ(m_Rules.CrazySettingCount(), 4);
    EXPECT_EQ(m_Rules.ContinuousPerfect(), 0) << "leaving Crazy ends the perfect run";

    EXPECT_FALSE(Burgers({P, P, P}).CrazyStarted) << "three perfect burgers no longer fill the meter";
    EXPECT_TRUE(Burger(P).CrazyStarted);
}

TEST_F(LevelRulesTest, TheTutorialsCrazyPhaseDoesNotGrowTheNext) {
    StartLevel(2);
    // Guide step 3, inner step 1, level 3. Perfect burgers still fill the meter with these gates,
    // so the phase starts after two and ends after two crazy ones, but the index stays at 2 where
    // a played level would go to 3.
    const LevelRules::Gates crazyLesson{3, 1, 3};
    Burgers({P, P}, crazyLesson);
    const LevelRules::Outcome end = Burgers({C, C}, crazyLesson);
    ASSERT_TRUE(end.NextCrazyIndex);
    EXPECT_EQ(*end.NextCrazyIndex, 2);
}

TEST_F(LevelRulesTest, AFailureCostsTheTimeItShows) {
    StartLevel(5);
    const LevelRules::Outcome failed = Burger(F);
    ASSERT_TRUE(failed.Time);
    EXPECT_FALSE(failed.Time->Increase);
    EXPECT_FLOAT_EQ(failed.Time->Seconds, 3.0f);
    // 60 - 3 = 57 s, and the perfect burger below brings it to 59 s. The break and the successful
    // burger return no time change at all, not a change of zero.
    EXPECT_FLOAT_EQ(m_Rules.RemainingTime(), 57.0f);
    EXPECT_FLOAT_EQ(m_Rules.RealTime(), 57.0f);
    EXPECT_EQ(m_Rules.CurrentResult().FailedCount, 1);

    const LevelRules::Outcome perfect = Burger(P);
    ASSERT_TRUE(perfect.Time);
    EXPECT_TRUE(perfect.Time->Increase);
    EXPECT_FLOAT_EQ(m_Rules.RemainingTime(), 59.0f);

    EXPECT_FALSE(Burger(B).Time) << "a break costs no time";
    EXPECT_FALSE(Burger(S).Time) << "a successful burger adds none";
    EXPECT_FLOAT_EQ(m_Rules.RemainingTime(), 59.0f);
}

TEST_F(LevelRulesTest, OnlyAFailureShowsTheMissMarkAlsoInTheGuide) {
    const LevelRules::Gates firstLesson{1, 0, 1};
    for (const MakingFlag flag : {P, S, B, F, C}) {
        for (const LevelRules::Gates& gates : {Played(), firstLesson}) {
            StartLevel(5);
            EXPECT_EQ(Burger(flag, gates).MissMark, flag == F)
                << MakingFlagName(flag) << " at guide step " << gates.GuideStep;
        }
    }
}

TEST_F(LevelRulesTest, WithoutALossSettingTheLastLossIsKept) {
    StartLevel(5);
    // The two missing settings behave differently: the loss keeps the 3 s set by StartLevel, while
    // the perfect range is cleared. The perfect burger still returns a time change, but one of 0
    // s.
    m_Rules.SetLevel(60.0f, std::nullopt, std::nullopt, 5, 0, 0);
    EXPECT_FLOAT_EQ(Burger(F).Time->Seconds, 3.0f);
    EXPECT_FLOAT_EQ(Burger(P).Time->Seconds, 0.0f) << "no perfect range: a perfect burger adds nothing";
}

struct MeterCase {
    const char* Name;
    MakingFlag Flag;
    int Level;
    int NoReduce;
    int FailReduce;
    int GuideStep;
    int MeterAfter; // from 2
};

class LevelRulesMeterTest : public LevelRulesTest, public ::testing::WithParamInterface<MeterCase> {};

TEST_P(LevelRulesMeterTest, ABreakOrAFailureLowersTheMeterUnlessForgiven) {
    const MeterCase& c = GetParam();
    StartLevel(5, c.NoReduce, c.FailReduce);
    // Fills the meter to 2 outside the guide, so the guide step of the case acts only on the
    // burger under test. The index of 5 keeps the meter from filling and starting Crazy.
    Burgers({P, P}, Played(c.Level));
    const LevelRules::Outcome outcome = Burger(c.Flag, {c.GuideStep, -1, c.Level});
    EXPECT_EQ(outcome.Meter, c.MeterAfter);
    EXPECT_EQ(m_Rules.PerfectProgress(), c.MeterAfter);
}

// With NoReduce 1 a failure at level 1 is forgiven and one at level 2 is not. FailReduce 2
// forgives a break at level 2 but not a failure there. Guide step 3 keeps the meter even with both
// at 0, and step 4 does not. GoogleTest builds the test names from Name, so each must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelRulesMeterTest,
    ::testing::Values(MeterCase{"FailureLowers", F, 3, 1, 0, 0, 1}, MeterCase{"BreakLowers", B, 3, 1, 0, 0, 1},
                      MeterCase{"FirstLevelForgivenUpToNoReduce", F, 1, 1, 0, 0, 2},
                      MeterCase{"LevelAfterNoReduceLowers", F, 2, 1, 0, 0, 1},
                      MeterCase{"BreakForgivenAtFailReduceLevel", B, 2, 1, 2, 0, 2},
                      MeterCase{"FailureLowersAtFailReduceLevel", F, 2, 1, 2, 0, 1},
                      MeterCase{"TutorialPhasesKeepTheMeter", F, 3, 0, 0, 3, 2},
                      MeterCase{"UpgradesPhaseLowers", F, 3, 0, 0, 4, 1}),
    [](const ::testing::TestParamInfo<MeterCase>& meterCase) { return std::string(meterCase.param.Name); });

TEST_F(LevelRulesTest, TheMeterNeverFallsBelowZero) {
    StartLevel(5);
    EXPECT_EQ(Burgers({F, B, F}).Meter, 0);
}

TEST_F(LevelRulesTest, EveryBurgerButAPerfectOneEndsTheStreak) {
    for (const MakingFlag breaker : {S, B, F}) {
        // An index of 9 keeps these few perfect burgers far from a Crazy phase, which would
        // disturb the streak.
        StartLevel(9);
        EXPECT_EQ(Burgers({P, P}).Streak, 2);
        EXPECT_EQ(Burger(breaker).Streak, 0) << MakingFlagName(breaker);
        const LevelRules::Outcome next = Burger(P);
        EXPECT_EQ(next.Streak, 1) << MakingFlagName(breaker);
        EXPECT_EQ(next.SoundId, Constant::Sound::GetPerfectSoundId(1));
    }
}

TEST_F(LevelRulesTest, PointsCountOnlyOutsideTheGuide) {
    StartLevel(5);
    const LevelRules::Gates firstLesson{1, 0, 1};
    const LevelRules::Outcome guided = Burger(P, firstLesson, 40);
    // The outcome carries the points for display, but inside the guide the score, the time, the
    // meter and the success count stay untouched. Outside it the same kinds of burger count: 40 +
    // 25 = 65.
    EXPECT_EQ(guided.Points, 40) << "the points still rise from the plate";
    EXPECT_TRUE(guided.ShowPoints);
    EXPECT_FALSE(guided.Time);
    EXPECT_FALSE(guided.CountsPerfect);
    EXPECT_EQ(m_Rules.TotalScore(), 0);
    EXPECT_EQ(m_Rules.PerfectProgress(), 0);
    EXPECT_EQ(Burger(S, firstLesson).Points, 10);
    EXPECT_EQ(m_Rules.CurrentResult().SuccessCount, 0);

    Burger(P, Played(), 40);
    Burger(S, Played(), 25);
    EXPECT_EQ(m_Rules.TotalScore(), 65);
    const ResultData result = m_Rules.CurrentResult();
    EXPECT_EQ(result.PerfectCount, 1);
    EXPECT_EQ(result.SuccessCount, 1);
}

TEST_F(LevelRulesTest, GuidePredicatesFollowStepAndInnerStep) {
    struct Case { int Step, Inner; bool Perfect, InGuide, Top2, Top3; };
    for (const Case c : {Case{0, 0, true, false, false, false}, Case{1, 0, false, true, true, true},
                         Case{2, -1, false, false, true, true}, Case{3, 0, true, true, false, true},
                         Case{3, -2, false, false, true, true}, Case{3, -3, false, false, true, true},
                         Case{4, 0, true, true, false, false}, Case{4, -3, true, false, false, true},
                         Case{5, 0, true, false, false, false}, Case{5, 1, true, false, false, false}}) {
        // The first two numbers of a case are the step and the inner step. The inner step matters
        // within a step: 4/0 is in the guide and 4/-3 is not, although only the latter passes
        // Top3Guide.
        EXPECT_EQ(LevelRules::PerfectFlag(c.Step, c.Inner), c.Perfect) << c.Step << "/" << c.Inner;
        EXPECT_EQ(LevelRules::IsInGuide(c.Step, c.Inner), c.InGuide) << c.Step << "/" << c.Inner;
        EXPECT_EQ(LevelRules::Top2Guide(c.Step, c.Inner), c.Top2) << c.Step << "/" << c.Inner;
        EXPECT_EQ(LevelRules::Top3Guide(c.Step, c.Inner), c.Top3) << c.Step << "/" << c.Inner;
    }
}

TEST_F(LevelRulesTest, TheTimeRunsOutOnceAndNeverInsideCrazy) {
    StartLevel(5);
    m_Rules.AdvanceTime(59.99f, true);
    EXPECT_FALSE(m_Rules.TakeTimesUp(false));
    m_Rules.AdvanceTime(1.0f, false);
    EXPECT_FALSE(m_Rules.TakeTimesUp(false)) << "a stopped timer does not run";
    m_Rules.AdvanceTime(1.0f, true);
    EXPECT_FLOAT_EQ(m_Rules.RemainingTime(), 0.0f);
    // Asking during Crazy must not use up the declaration: the next call, outside Crazy, still has
    // to return true, and only the one after that returns false.
    EXPECT_FALSE(m_Rules.TakeTimesUp(true)) << "a Crazy phase runs on at zero";
    EXPECT_TRUE(m_Rules.TakeTimesUp(false));
    EXPECT_FALSE(m_Rules.TakeTimesUp(false)) << "declared once";

    m_Rules.Revive();
    EXPECT_FLOAT_EQ(m_Rules.RemainingTime(), LevelRules::kReviveSeconds);
    m_Rules.AdvanceTime(LevelRules::kReviveSeconds, true);
    EXPECT_TRUE(m_Rules.TakeTimesUp(false)) << "after a revive the time can run out again";
}

TEST_F(LevelRulesTest, AFailureBelowZeroIsClampedAtTheNextFrame) {
    StartLevel(5);
    m_Rules.SetLevel(2.0f, std::nullopt, 3.0f, 5, 0, 0);
    Burger(F);
    // The loss is taken off in full, 2 - 3 = -1, so the time can be negative until the next
    // AdvanceTime. That call lifts it to zero even with the timer stopped.
    EXPECT_FLOAT_EQ(m_Rules.RemainingTime(), -1.0f);
    m_Rules.AdvanceTime(0.1f, false);
    EXPECT_FLOAT_EQ(m_Rules.RemainingTime(), 0.0f);
    EXPECT_TRUE(m_Rules.TakeTimesUp(false));
}

TEST_F(LevelRulesTest, AReviveNeedsTheScoreToReachTheRoundedThreshold) {
    struct Case { bool Active; float Factor; int Highest; bool Offered; };
    for (const Case c : {Case{false, 0.5f, 100, false}, Case{true, 0.5f, 100, true}, Case{true, 0.5f, 101, true},
                         Case{true, 0.5f, 103, false}, Case{true, 0.51f, 100, false}, Case{true, 0.0f, 100, true}}) {
        // The offer is made once per visit, so each case needs the reset in StartLevel; without it
        // the cases after the first offer would be refused.
        StartLevel(5);
        Burger(S, Played(), 50);
        // The score is 50. 0.5 x 101 = 50.5 rounds to the even 50 and is reached, while 0.5 x 103
        // = 51.5 rounds to 52 and is not. Rounding halves up would turn 50.5 into 51 and refuse
        // the third case.
        EXPECT_EQ(m_Rules.OfferRevive(c.Active, c.Factor, c.Highest), c.Offered)
            << c.Factor << " x " << c.Highest << " (halves round to even) against 50";
    }
}

TEST_F(LevelRulesTest, AReviveIsOfferedOncePerVisit) {
    StartLevel(5);
    // With a highest score of 0 the threshold is 0, so a score of 0 reaches it and only the
    // once-per-visit rule can refuse the second call.
    EXPECT_TRUE(m_Rules.OfferRevive(true, 1.0f, 0));
    EXPECT_FALSE(m_Rules.OfferRevive(true, 1.0f, 0));
    m_Rules.Reset();
    EXPECT_TRUE(m_Rules.OfferRevive(true, 1.0f, 0));
}

} // namespace
} // namespace Vedevuz

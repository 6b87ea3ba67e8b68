// The verdicts on the current plate: which lift makes a perfect, successful or broken burger,
// what a landing on a finished burger does, and that every ended burger restarts the lift count.
#include "game/kitchen/BurgerJudge.h"
#include "game/kitchen/EntityTypeIds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Plays landings and lifts into a BurgerJudge and checks what each returns. A verdict depends on
// two things the judge keeps between calls: the ingredients on the plate and the number of lifts
// so far. A finished burger is perfect on the first lift and successful on a later one, while an
// unfinished one breaks on the first lift only.
constexpr int kBottom = Constant::EntityData::HamburgBottom;
constexpr int kTop = Constant::EntityData::HamburgTop;
constexpr int kEgg = Constant::EntityData::Egg;

// A script of landings (an ingredient id) and lifts (0), and the verdict of the last lift.
struct LiftCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* Name;
    std::vector<int> Steps;
    std::optional<MakingFlag> LastVerdict;
};

class BurgerJudgeLiftTest : public ::testing::TestWithParam<LiftCase> {};

TEST_P(BurgerJudgeLiftTest, TheLastLiftGetsItsVerdict) {
    BurgerJudge judge;
    // Overwritten by each lift, so earlier verdicts in a script go unchecked.
    std::optional<MakingFlag> verdict;
    for (const int step : GetParam().Steps) {
        if (step == 0)
            verdict = judge.Lift();
        else
            EXPECT_EQ(judge.Land(step, false), BurgerJudge::Landing::Added);
    }
    EXPECT_EQ(verdict, GetParam().LastVerdict);
}

// LiftedOnTheWayIsSuccessful lifts once with only the bottom bun down, so the lift after the top
// bun is the second. In the last case the lift on the empty plate gives no verdict but still uses
// up the first lift.
INSTANTIATE_TEST_SUITE_P(
    Cases, BurgerJudgeLiftTest,
    ::testing::Values(LiftCase{"EmptyPlate", {0}, std::nullopt},
                      LiftCase{"FirstLiftOnAnUnfinishedBurgerBreaks", {kBottom, kEgg, 0}, MakingFlag::Breaking},
                      LiftCase{"OnlyTheFirstLiftBreaks", {kBottom, 0, kEgg, 0}, std::nullopt},
                      LiftCase{"HeldToTheTopIsPerfect", {kBottom, kEgg, kTop, 0}, MakingFlag::Perfect},
                      LiftCase{"LiftedOnTheWayIsSuccessful", {kBottom, 0, kEgg, kTop, 0}, MakingFlag::Successful},
                      LiftCase{"ALiftOnTheEmptyPlateCountsToo", {0, kBottom, kTop, 0}, MakingFlag::Successful}),
    [](const ::testing::TestParamInfo<LiftCase>& liftCase) { return std::string(liftCase.param.Name); });

TEST(BurgerJudgeTest, AFinishedBurgerRestartsTheCount) {
    BurgerJudge judge;
    judge.Land(kBottom, false);
    judge.Land(kTop, false);
    ASSERT_EQ(judge.Lift(), MakingFlag::Perfect);
    // Without a restart, the next burger's lift would be the second and rate only Successful.
    judge.Clear();
    EXPECT_EQ(judge.CookCountValue(), 0);
    judge.Land(kBottom, false);
    judge.Land(kTop, false);
    EXPECT_EQ(judge.Lift(), MakingFlag::Perfect);
}

TEST(BurgerJudgeTest, ALandingOnAFinishedBurgerSpoilsItAndRestartsTheCount) {
    BurgerJudge judge;
    judge.Land(kBottom, false);
    ASSERT_EQ(judge.Lift(), MakingFlag::Breaking);
    judge.Land(kTop, false);
    EXPECT_EQ(judge.Land(kEgg, false), BurgerJudge::Landing::Spoiled);
    // The plate still holds the finished burger after spoiling, so Clear must run before the next
    // one is built. The lift count is back at 0 even before that.
    EXPECT_EQ(judge.Ingredients(), (std::vector<int>{kBottom, kTop})) << "the spoiling ingredient is lost";
    EXPECT_EQ(judge.CookCountValue(), 0);
    judge.Clear();

    judge.Land(kBottom, false);
    judge.Land(kTop, false);
    EXPECT_EQ(judge.Lift(), MakingFlag::Perfect) << "the next burger held to its top is perfect";
}

TEST(BurgerJudgeTest, InCrazyATopBunFinishesTheBurgerAndNothingSpoils) {
    BurgerJudge judge;
    EXPECT_EQ(judge.Land(kBottom, true), BurgerJudge::Landing::Added);
    EXPECT_EQ(judge.Land(kEgg, true), BurgerJudge::Landing::Added);
    EXPECT_EQ(judge.Land(kTop, true), BurgerJudge::Landing::CrazyFinished);
    // No Clear comes between the top bun and this egg. With false as the second argument the same
    // landing would return Spoiled.
    EXPECT_EQ(judge.Land(kEgg, true), BurgerJudge::Landing::Added) << "a Crazy landing never spoils";
}

} // namespace
} // namespace Vedevuz

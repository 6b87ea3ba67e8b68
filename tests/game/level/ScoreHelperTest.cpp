// Burger points: result factors from the parameters, ingredient scores with the unknown-id
// fallback, the flag and package bonuses, single-precision products rounded half to even.
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/DRDecoration.h"
#include "game/data/DRMaterail.h"
#include "game/data/DRParam.h"
#include "game/level/ScoreHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameContextFixture.h"
#include "game/shell/TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using ShellTesting::ParamRow;
using ShellTesting::Row;

// A "Materail" row of class Main with the given Score.
std::string ScoredMaterail(int id, int score) {
    // Score is the eighth cell. The other cells are fixed filler, so two rows made here differ
    // only in id and score.
    return Row({std::to_string(id), "1", "Name", "Func", "Desc", "image", "1", std::to_string(score), "0", "1", "0", ""});
}

// A "Decoration" row of the given type with the given ScoreType cell.
std::string ScoredDecoration(int id, DecorationType type, const std::string& scoreType) {
    // The score is passed as text, so cells such as "5.9" or "-1.5" reach the table exactly as
    // written.
    return Row({std::to_string(id), std::to_string(static_cast<int>(type)), "Name", "Func", "Desc", "image", "1", scoreType,
                "0", "", "0"});
}

// Flags (type 3) and packages (type 2) by their ScoreType.
enum Flag : int { Flag025 = 101, Flag0 = 102, FlagMinus05 = 103, Flag075 = 104, Flag15 = 105, Flag05 = 106, Flag01 = 107 };
// Both enums are unscoped so that their names convert to the int ids taken by ScoredDecoration and
// Use. Flags and packages share one table, so their ids must not overlap.
enum Package : int { Package59 = 201, Package0 = 202, Package29 = 203, PackageMinus15 = 204 };

// Fills the ingredient and decoration tables but no Param table: each test supplies its own factor
// parameters before it scores.
class ScoreHelperTest : public ShellTesting::GameContextFixture {
protected:
    // Ingredients 5 (1 point) and 6 (14 points) tune a sum onto a tie: ids 1 to 4 and 6 give 69,
    // the package adds 5, and 1.25 x 74 = 92.5.
    void SetUp() override {
        GameContextFixture::SetUp();
        // Ingredients 1..4 are the 10 + 20 + 15 + 10 = 55 of the worked example.
        CreateTable<DRMaterail>(ScoredMaterail(1, 10) + ScoredMaterail(2, 20) + ScoredMaterail(3, 15) +
                                ScoredMaterail(4, 10) + ScoredMaterail(5, 1) + ScoredMaterail(6, 14));
        // Package cells carry fractions because the bonus is cut toward zero: 5.9 adds 5, -1.5
        // adds -1. Flag values keep their fraction; 0.25, 0.5 and 0.75 are exact in binary while
        // 0.1 is not, which the single-precision case needs.
        CreateTable<DRDecoration>(
            ScoredDecoration(Flag025, DecorationType::Flag, "0.25") + ScoredDecoration(Flag0, DecorationType::Flag, "0") +
            ScoredDecoration(FlagMinus05, DecorationType::Flag, "-0.5") +
            ScoredDecoration(Flag075, DecorationType::Flag, "0.75") + ScoredDecoration(Flag15, DecorationType::Flag, "1.5") +
            ScoredDecoration(Flag05, DecorationType::Flag, "0.5") + ScoredDecoration(Flag01, DecorationType::Flag, "0.1") +
            ScoredDecoration(Package59, DecorationType::Package, "5.9") +
            ScoredDecoration(Package0, DecorationType::Package, "0") +
            ScoredDecoration(Package29, DecorationType::Package, "2.9") +
            ScoredDecoration(PackageMinus15, DecorationType::Package, "-1.5"));
    }

    // HamburgScore takes no decorations as arguments; it finds them through the player data set
    // here. The choice stays in force until the next call.
    void Use(int flag, int package) {
        GameEntry::PersistentData().SetUsedDecoration(DecorationType::Flag, flag);
        GameEntry::PersistentData().SetUsedDecoration(DecorationType::Package, package);
    }

    int Score(MakingFlag flag, const std::vector<int>& ids) const { return m_Helper.HamburgScore(flag, ids); }

    ScoreHelper m_Helper;
    std::vector<std::string> m_Errors;
    // Declared after m_Errors, so it is built later and destroyed earlier: the lambda writes to
    // that vector, which must be alive whenever a message arrives. Messages below Error are
    // ignored.
    ScopedLogSink m_Sink{[this](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Error) m_Errors.push_back(message);
    }};
};

struct ScoreCase {
    const char* what;
    MakingFlag flag;
    std::vector<int> ids;
    int usedFlag;
    int usedPackage;
    int points;
};

// The rule is (result factor + flag) x (ingredient sum + package bonus), rounded once at the end.
// The flag is added to the factor, not multiplied with it: perfect with flag -0.5 gives (1.5 -
// 0.5) x 55 = 55.
TEST_F(ScoreHelperTest, PointsCombineResultFactorIngredientsFlagAndPackage) {
    // Fixed factors, so that every case is exact: perfect 1.5 (equal bounds), Crazy 2.
    CreateTable<DRParam>(ParamRow(1, "Score_perfectState", "1.5,1.5") + ParamRow(2, "Score_crazyState", "2"));
    const std::vector<int> example = {1, 2, 3, 4};
    const ScoreCase cases[] = {
        {"worked example, successful: (1 + 0.25) x (55 + 5)", MakingFlag::Successful, example, Flag025, Package59, 75},
        {"worked example, perfect: (1.5 + 0.25) x 60", MakingFlag::Perfect, example, Flag025, Package59, 105},
        {"crazy: (2 + 0.25) x 60", MakingFlag::CrazyPerfect, example, Flag025, Package59, 135},
        {"a break scores with factor 1", MakingFlag::Breaking, example, Flag025, Package59, 75},
        {"a failure scores with factor 1", MakingFlag::Failure, example, Flag025, Package59, 75},
        {"unknown scores with factor 1", MakingFlag::UnKnown, example, Flag025, Package59, 75},
        {"empty burger: the package bonus alone", MakingFlag::Successful, {}, Flag025, Package59, 6},
        {"package 2.9 adds 2", MakingFlag::Successful, {}, Flag0, Package29, 2},
        {"package -1.5 adds -1", MakingFlag::Successful, {1}, Flag0, PackageMinus15, 9},
        {"an id without a row counts 10", MakingFlag::Successful, {999}, Flag0, Package0, 10},
        {"unknown ids mix with known ones", MakingFlag::Successful, {999, 1, 2, -7}, Flag0, Package0, 50},
        {"a repeated id counts each time", MakingFlag::Successful, {2, 2, 2}, Flag0, Package0, 60},
        {"a negative flag lowers the multiplier", MakingFlag::Perfect, example, FlagMinus05, Package0, 55},
        {"92.5 rounds to 92", MakingFlag::Successful, {1, 2, 3, 4, 6}, Flag025, Package59, 92},
        {"2.5 rounds to 2", MakingFlag::Successful, {5, 5}, Flag025, Package0, 2},
        {"3.5 rounds to 4", MakingFlag::Successful, {5, 5}, Flag075, Package0, 4},
        {"4.5 rounds to 4", MakingFlag::Successful, {5, 5, 5}, Flag05, Package0, 4},
        {"-2.5 rounds to -2", MakingFlag::Successful, {}, Flag15, PackageMinus15, -2},
        // 1.1f x 15 is 16.5000004 in double precision but exactly 16.5 in single precision.
        {"single-precision product", MakingFlag::Successful, {6, 5}, Flag01, Package0, 16},
    };
    // Ties go to the even neighbour. Ids {5, 5} sum to 2, so 1.25 x 2 = 2.5 gives 2 while 1.75 x 2
    // = 3.5 gives 4; rounding halves up would give 3 and 4.
    for (const ScoreCase& c : cases) {
        Use(c.usedFlag, c.usedPackage);
        EXPECT_EQ(Score(c.flag, c.ids), c.points) << c.what;
    }
    // The streamed text is evaluated only when the check fails, so front() is not reached on an
    // empty list. The check also means that unknown ingredient ids count 10 without logging an
    // error.
    EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}

TEST_F(ScoreHelperTest, WorkedExampleWithAPerfectFactorOfOneQuarterRoundsHalfToEven) {
    // Equal bounds leave a single possible draw. Here the tie 91.5 goes up to 92, where 92.5 goes
    // down to the same number.
    CreateTable<DRParam>(ParamRow(1, "Score_perfectState", "1.25,1.25"));
    Use(Flag025, Package59);
    EXPECT_EQ(Score(MakingFlag::Perfect, {1, 2, 3, 4, 5}), 92); // (1.25 + 0.25) x 61 = 91.5
}

struct FactorCase {
    const char* params; // the Param table text
    MakingFlag flag;
    int points;         // with flag 0 and 60 base points
    // A missing parameter, a blank value or a lone perfect bound falls back silently. A part that
    // is there but is no number, the empty half of "2," included, must also log an error.
    bool logged;
};

TEST_F(ScoreHelperTest, MissingOrUnusableFactorParametersGiveFactorOne) {
    // 55 + 5 x 1 = 60. With flag and package at 0 the points show the factor directly: 120 means 2
    // and 180 means 3.
    const std::vector<int> sixty = {1, 2, 3, 4, 5, 5, 5, 5, 5};
    Use(Flag0, Package0);
    const FactorCase cases[] = {
        {"", MakingFlag::Perfect, 60, false},
        {"", MakingFlag::CrazyPerfect, 60, false},
        {"\t1\tScore_perfectState\t1.5\n", MakingFlag::Perfect, 60, false},
        {"\t1\tScore_perfectState\t\n", MakingFlag::Perfect, 60, false},
        {"\t1\tScore_perfectState\tfast,2\n", MakingFlag::Perfect, 60, true},
        {"\t1\tScore_crazyState\tdouble\n", MakingFlag::CrazyPerfect, 60, true},
        // Extra parts are ignored; the name is compared with its letter case.
        {"\t1\tScore_perfectState\t2,2,9\n", MakingFlag::Perfect, 120, false},
        {"\t1\tScore_perfectState\t3,3,\n", MakingFlag::Perfect, 180, false},
        {"\t1\tScore_perfectState\t2,\n", MakingFlag::Perfect, 60, true},
        {"\t1\tScore_perfectState\t,2\n", MakingFlag::Perfect, 60, true},
        {"\t1\tscore_perfectstate\t2,2\n", MakingFlag::Perfect, 60, false},
        // The first of two rows of one name wins.
        {"\t1\tScore_crazyState\t3\n\t2\tScore_crazyState\t5\n", MakingFlag::CrazyPerfect, 180, false},
    };
    for (const FactorCase& c : cases) {
        // A new table replaces the old rows, so the parameter cache is built again.
        CreateTable<DRParam>(c.params);
        // Without the reset a case could be scored with parameters cached for the previous one.
        ParamSetting::Reset();
        // Cleared for each case, so a silent case is not blamed for the error of an earlier one.
        m_Errors.clear();
        EXPECT_EQ(Score(c.flag, sixty), c.points) << c.params;
        EXPECT_EQ(!m_Errors.empty(), c.logged) << c.params;
        // The EXPECT above does not end the test, so an empty list has to be ruled out before
        // front().
        if (c.logged && !m_Errors.empty()) {
            EXPECT_NE(m_Errors.front().find("Score_"), std::string::npos) << m_Errors.front();
        }
    }
}

TEST_F(ScoreHelperTest, PerfectFactorIsDrawnFromTheGameGeneratorOverTheClosedRange) {
    CreateTable<DRParam>(ParamRow(1, "Score_perfectState", "1,2"));
    Use(Flag025, Package59);
    const std::vector<int> example = {1, 2, 3, 4};
    // Both generators start from one seed and must stay in step: the reference repeats each draw
    // that scoring takes. An additional draw inside HamburgScore would shift the values that
    // follow.
    GameEntry::Rng().Seed(2024);
    Random reference(2024);
    int lowest = 1000;
    int highest = 0;
    for (int i = 0; i < 500; ++i) {
        const float factor = reference.Range(1.0f, 2.0f);
        // Kept in float, with nearbyint rounding ties to even in the default rounding mode, to
        // match the scoring. A factor of 1.5 gives 1.75 x 60 = 105.
        const int expected = static_cast<int>(std::nearbyint((factor + 0.25f) * 60.0f));
        const int points = Score(MakingFlag::Perfect, example);
        ASSERT_EQ(points, expected) << "draw " << i;
        lowest = std::min(lowest, points);
        highest = std::max(highest, points);
    }
    // Factors 1 and 2 give 1.25 x 60 = 75 and 2.25 x 60 = 135. The two strict checks that follow
    // show that the draws come close to both ends.
    EXPECT_GE(lowest, 75);
    EXPECT_LE(highest, 135);
    EXPECT_LT(lowest, 80);
    EXPECT_GT(highest, 130);
}

TEST_F(ScoreHelperTest, PerfectBoundsWrittenHighToLowSpanTheSameRange) {
    CreateTable<DRParam>(ParamRow(1, "Score_perfectState", "2,1"));
    Use(Flag0, Package0);
    GameEntry::Rng().Seed(7);
    // The reference draws from 1 to 2 although the parameter says "2,1", so the results agree only
    // if the bounds are put in order before the draw.
    Random reference(7);
    // A factor stuck at 2 would score 120 each time; one lower result shows that the other bound
    // takes part.
    bool belowTwo = false;
    for (int i = 0; i < 50; ++i) {
        const float factor = reference.Range(1.0f, 2.0f);
        const int points = Score(MakingFlag::Perfect, {1, 2, 3, 4, 5, 5, 5, 5, 5});
        EXPECT_EQ(points, static_cast<int>(std::nearbyint(factor * 60.0f))) << "draw " << i;
        belowTwo = belowTwo || points < 120;
    }
    EXPECT_TRUE(belowTwo);
}

TEST_F(ScoreHelperTest, ADecorationInUseWithoutARowIsReportedAndAddsNothing) {
    CreateTable<DRParam>("");
    // The missing flag adds 0 and the package still counts: 1 x (55 + 5) = 60.
    Use(999, Package59);
    EXPECT_EQ(Score(MakingFlag::Successful, {1, 2, 3, 4}), 60);
    ASSERT_EQ(m_Errors.size(), 1U);
    EXPECT_NE(m_Errors[0].find("Flag"), std::string::npos) << m_Errors[0];
    EXPECT_NE(m_Errors[0].find("999"), std::string::npos) << m_Errors[0];

    m_Errors.clear();
    Use(Flag025, 998);
    EXPECT_EQ(Score(MakingFlag::Successful, {1, 2, 3, 4}), 69); // 1.25 x 55 = 68.75
    ASSERT_EQ(m_Errors.size(), 1U);
    EXPECT_NE(m_Errors[0].find("Package"), std::string::npos) << m_Errors[0];
}

TEST_F(ScoreHelperTest, HugeProductsSaturateInsteadOfWrapping) {
    CreateTable<DRMaterail>(ScoredMaterail(1, 2000000000) + ScoredMaterail(2, -2000000000));
    // SetUp gave ids 1 and 2 the scores 10 and 20, so settings cached from those rows must go
    // together with the replaced table.
    MaterailSetting::Reset();
    CreateTable<DRParam>(ParamRow(1, "Score_crazyState", "3"));
    Use(Flag0, Package0);
    // The sum alone, 4000000000, already exceeds the int maximum of 2147483647 before the factor 3
    // applies, so the addition must not wrap either.
    EXPECT_EQ(Score(MakingFlag::CrazyPerfect, {1, 1}), std::numeric_limits<int>::max());
    EXPECT_EQ(Score(MakingFlag::CrazyPerfect, {2, 2}), std::numeric_limits<int>::min());
}

} // namespace
} // namespace Vedevuz

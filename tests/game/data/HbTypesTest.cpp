// The grid cell and range records.
#include "DataTestSupport.h"

#include "game/data/HbTypes.h"

namespace Vedevuz::DataTesting {
namespace {

// The point moves to (-1, 6) without a log entry, then 7 for X and -2 for Y are both refused. Each
// refusal leaves its coordinate alone and logs its own error, so the same message appears twice.
TEST(HbPointTest, SettersAcceptOnlyTheGridAndKeepTheOldValueOtherwise) {
    HbPoint point(2, 3);
    ErrorLog log;
    point.SetX(-1);
    point.SetY(6);
    EXPECT_EQ(point, HbPoint(-1, 6));
    EXPECT_TRUE(log.Errors().empty());
    point.SetX(7);
    point.SetY(-2);
    EXPECT_EQ(point, HbPoint(-1, 6));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"超过了点的取值范围", "超过了点的取值范围"}));
}

// A step from X 0 to X 4 counts 5 cells because both ends belong to the run, and a point to itself
// counts 1. The slanted case (1,1) to (3,4) gives 4, which agrees with the larger difference plus
// one (3 + 1), not with the sum of both differences.
TEST(HbPointTest, DistanceCountsTheCellsOfAStraightRunWithBothEnds) {
    struct Case {
        HbPoint From;
        int X, Y;
        int Cells;
    };
    const Case cases[] = {
        {HbPoint(0, 0), 0, 0, 1}, {HbPoint(0, 5), 4, 5, 5}, {HbPoint(4, 5), 4, 3, 3},
        {HbPoint(4, 3), 0, 3, 5}, {HbPoint(-1, 2), 6, 2, 8}, {HbPoint(1, 1), 3, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.From.DistanceToPoint(c.X, c.Y), c.Cells) << c.From.X() << "," << c.From.Y() << " to " << c.X << "," << c.Y;
}

} // namespace
} // namespace Vedevuz::DataTesting

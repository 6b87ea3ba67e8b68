// The range cell reader: the first two comma-separated parts, read in place.
#include "game/data/CellKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace Vedevuz {
namespace {

struct RangeCase {
    std::string Text;
    bool HasRange;
    int Min;
    int Max;
    bool Malformed;
};

TEST(CellKindsTest, ARangeTextReadsItsFirstTwoPartsAndTellsAbsentFromMalformed) {
    const RangeCase cases[] = {
        {"1,3", true, 1, 3, false},
        {" 2 , 5 ", true, 2, 5, false},
        {"-4,+7", true, -4, 7, false},
        {"1,3,9", true, 1, 3, false},      // parts after the second are not read
        {"1,3,x", true, 1, 3, false},
        {"", false, 0, 0, false},           // one part: no range, not malformed
        {"7", false, 0, 0, false},
        {",", false, 0, 0, true},           // two empty parts
        {"1,", false, 0, 0, true},
        {",2", false, 0, 0, true},
        {"a,2", false, 0, 0, true},
        {"1,2.5", false, 0, 0, true},
        {"1,,2", false, 0, 0, true},       // the second part is the empty one
        {"99999999999,1", false, 0, 0, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE("'" + c.Text + "'");
        const RangeCell cell = ReadRangeText(c.Text);
        EXPECT_EQ(cell.Malformed, c.Malformed);
        ASSERT_EQ(cell.Range.has_value(), c.HasRange);
        if (c.HasRange) {
            EXPECT_EQ(cell.Range->Min, c.Min);
            EXPECT_EQ(cell.Range->Max, c.Max);
        }
    }
}

} // namespace
} // namespace Vedevuz

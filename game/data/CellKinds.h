// Readers of the composite cell kinds of the data tables (point and range), shared by the row
// classes and the data validator.
#pragma once

#include "game/data/HbTypes.h"

#include <optional>
#include <string_view>

namespace Vedevuz {

// The two integers of a point cell "(x,y)": every "(" and ")" is removed, the rest split at ",";
// parts 0 and 1 must be integers (blanks around them allowed). None otherwise.
struct PointCell {
    int X = 0;
    int Y = 0;
};
std::optional<PointCell> TryParsePointText(std::string_view text);

// A range text "a,b" split at ",": fewer than two parts gives no range and is not malformed;
// two or more parts whose first two are not both integers give no range and are malformed.
struct RangeCell {
    std::optional<HbRange> Range;
    bool Malformed = false;
};
RangeCell ReadRangeText(std::string_view text);

} // namespace Vedevuz

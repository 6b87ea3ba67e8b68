// Readers of the point and range cell kinds.
#include "game/data/CellKinds.h"

#include "framework/datatable/DataRowReader.h"

#include <string>

namespace Vedevuz {

// Turns composite table cells into values and reports bad text through the result, so each caller
// chooses how to react. Parts after the second are ignored: "(3,4,9)" gives 3 and 4.
std::optional<PointCell> TryParsePointText(std::string_view text) {
    std::string stripped;
    stripped.reserve(text.size());
    for (char c : text)
        if (c != '(' && c != ')') stripped.push_back(c);
    const auto parts = SplitText(stripped, ',');
    if (parts.size() < 2) return std::nullopt;
    const auto x = TryParseInt(parts[0]);
    const auto y = TryParseInt(parts[1]);
    if (!x || !y) return std::nullopt;
    return PointCell{*x, *y};
}

RangeCell ReadRangeText(std::string_view text) {
    const auto parts = SplitText(text, ',');
    // A single part such as "5" counts as no range, while "5,x" passes this test and ends as
    // malformed.
    if (parts.size() < 2) return {};
    const auto min = TryParseInt(parts[0]);
    const auto max = TryParseInt(parts[1]);
    if (!min || !max) return RangeCell{std::nullopt, true};
    return RangeCell{HbRange{*min, *max}, false};
}

} // namespace Vedevuz

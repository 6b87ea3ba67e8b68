// The grid cell's guarded setters and distance.
#include "game/data/HbTypes.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace Vedevuz {

namespace {
constexpr const char* kPointOutOfRange = "超过了点的取值范围";
}

HbPoint::HbPoint(int x, int y) {
    SetX(x);
    SetY(y);
}

void HbPoint::SetX(int x) {
    if (!IsValidCoordinate(x)) {
        Log::Error(kPointOutOfRange);
        return;
    }
    m_X = x;
}

void HbPoint::SetY(int y) {
    if (!IsValidCoordinate(y)) {
        Log::Error(kPointOutOfRange);
        return;
    }
    m_Y = y;
}

int HbPoint::DistanceToPoint(int x, int y) const {
    // Coordinates are small grid values; the difference of two ints near the limits would
    // overflow only for inputs far outside any grid, so compute in long long to stay defined.
    const long long dx = std::llabs(static_cast<long long>(x) - m_X);
    const long long dy = std::llabs(static_cast<long long>(y) - m_Y);
    return static_cast<int>(std::min<long long>(std::max(dx, dy) + 1, 2147483647LL));
}

} // namespace Vedevuz

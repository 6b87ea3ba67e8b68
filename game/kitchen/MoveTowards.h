// Straight-line stepping towards a target point, as the travelling kitchen parts move.
#pragma once

#include "engine/core/Math.h"

#include <cmath>

namespace Vedevuz {

inline float Distance(const Vector3& a, const Vector3& b) {
    const Vector3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// current moved by at most maxStep towards target; target itself once it is that close.
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxStep) {
    const float distance = Distance(current, target);
    if (distance <= maxStep || distance == 0.0f) return target;
    return current + (target - current) * (maxStep / distance);
}

} // namespace Vedevuz

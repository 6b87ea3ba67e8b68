// The way path record: the ordered waypoints (world space) that ingredients walk, from the edge
// where the first conveyor starts to the point above the plate.
#pragma once

#include "engine/core/Math.h"
#include "game/kitchen/EntityData.h"

#include <cstddef>
#include <vector>

namespace Vedevuz {

class WayPathData final : public EntityData {
public:
    using EntityData::EntityData;

    // Appends the point unless an equal point is already in the list.
    void AddWayPoint(const Vector3& point);
    void AddWayPoints(const std::vector<Vector3>& points);
    // Ignores an index past the end.
    void RemoveWayPoint(std::size_t index);
    void RemoveWayPoint(const Vector3& point);
    // A copy of the points, in order.
    std::vector<Vector3> WayPoints() const { return m_WayPoints; }
    // The points without copying (readers in the fixed step).
    const std::vector<Vector3>& Points() const { return m_WayPoints; }

private:
    std::vector<Vector3> m_WayPoints;
};

} // namespace Vedevuz

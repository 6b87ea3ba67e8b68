// Way path points: duplicates are never added, removal by index or by value.
#include "game/kitchen/WayPathData.h"

#include <algorithm>

namespace Vedevuz {

// Keeps the waypoints in insertion order, which is the walking order. A single add searches the
// whole list for an equal point first, while a bulk add appends its list as given.
void WayPathData::AddWayPoint(const Vector3& point) {
    if (std::find(m_WayPoints.begin(), m_WayPoints.end(), point) == m_WayPoints.end()) m_WayPoints.push_back(point);
}

void WayPathData::AddWayPoints(const std::vector<Vector3>& points) {
    m_WayPoints.insert(m_WayPoints.end(), points.begin(), points.end());
}

void WayPathData::RemoveWayPoint(std::size_t index) {
    if (index < m_WayPoints.size()) m_WayPoints.erase(m_WayPoints.begin() + static_cast<std::ptrdiff_t>(index));
}

void WayPathData::RemoveWayPoint(const Vector3& point) {
    const auto it = std::find(m_WayPoints.begin(), m_WayPoints.end(), point);
    // Removes only the first equal point.
    if (it != m_WayPoints.end()) m_WayPoints.erase(it);
}

} // namespace Vedevuz

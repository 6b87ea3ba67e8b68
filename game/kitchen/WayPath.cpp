// WayPath: the waypoint markers.
#include "game/kitchen/WayPath.h"

#include "game/base/events/ChildEntityShownArgs.h"
#include "game/base/GameEntry.h"

#include <string>

namespace Vedevuz {

// Turns the waypoints of its data into child marker objects on showing and destroys them on
// hiding. The list holds plain pointers to those children, so list and objects are emptied
// together.
void WayPath::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_WayPathData = std::dynamic_pointer_cast<WayPathData>(m_EntityData);
    // Clearing first keeps a repeated showing from stacking a second set.
    DestroyMarkers();
    if (m_WayPathData) {
        const std::vector<Vector3>& points = m_WayPathData->Points();
        m_Points.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& marker = Object().AddChild("Point" + std::to_string(i));
            marker.SetWorldPosition(points[i]);
            m_Points.push_back(&marker);
        }
    }
    // Fired last, so a handler reading Points() finds the complete list.
    FireEvent(GameEntry::Event().Acquire<ChildEntityShownArgs>());
}

void WayPath::OnHide(bool isShutdown, const std::any& userData) {
    DestroyMarkers();
    Entity::OnHide(isShutdown, userData);
}

void WayPath::DestroyMarkers() {
    for (GameObject* marker : m_Points) Object().DestroyChild(*marker);
    m_Points.clear();
}

} // namespace Vedevuz

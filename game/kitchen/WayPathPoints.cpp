// Markers of a way path entity, resolved once per ingredient showing.
#include "game/kitchen/WayPathPoints.h"

#include "game/base/GameEntry.h"
#include "game/kitchen/WayPath.h"

namespace Vedevuz {

const std::vector<GameObject*>* WayPathPoints::Resolve(int wayPathId) {
    const EntityLogic* logic = GameEntry::Entity().GetEntity(wayPathId);
    // The same shown entity as last time: its markers are already known.
    if (logic != nullptr && logic == m_Entity && wayPathId == m_WayPathId) return &m_Points;
    const auto* path = dynamic_cast<const WayPath*>(logic);
    if (path == nullptr) {
        Forget();
        return nullptr;
    }
    if (path != m_Entity || wayPathId != m_WayPathId) {
        m_Entity = path;
        m_WayPathId = wayPathId;
        m_Points = path->Points();
    }
    return &m_Points;
}

void WayPathPoints::Forget() {
    m_Entity = nullptr;
    m_WayPathId = 0;
    m_Points.clear();
}

} // namespace Vedevuz

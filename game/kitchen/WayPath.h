// The invisible way path of a conveyor chain: one marker object per waypoint, placed at the
// waypoint's world position; ingredients walk from marker to marker.
#pragma once

#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/WayPathData.h"

#include <memory>
#include <vector>

namespace Vedevuz {

class WayPath : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::WayPath;

    // Makes a child "Point<i>" at each waypoint i (from 0, in order), then fires
    // ChildEntityShownArgs.
    void OnShow(const std::any& userData) override;
    // Forgets the markers and destroys their objects, so a reused instance starts empty.
    void OnHide(bool isShutdown, const std::any& userData) override;

    // The markers in waypoint order; their world positions are the waypoints.
    const std::vector<GameObject*>& Points() const { return m_Points; }
    const WayPathData* Data() const { return m_WayPathData.get(); }

private:
    void DestroyMarkers();

    std::shared_ptr<WayPathData> m_WayPathData;
    std::vector<GameObject*> m_Points; // children of the entity's object
};

} // namespace Vedevuz

// The waypoint markers of a shown way path entity, looked up by the entity's id and kept until
// that entity goes away, so a travelling ingredient reads them each fixed step without searching.
#pragma once

#include "engine/objects/GameObject.h"

#include <cstddef>
#include <vector>

namespace Vedevuz {

class WayPath;

class WayPathPoints {
public:
    // Room for the markers of a long layout's path (its pieces and the end) from the start, so
    // that an ingredient's first look-up copies them without growing the list.
    static constexpr std::size_t kPointRoom = 16;
    WayPathPoints() { m_Points.reserve(kPointRoom); }

    // The markers of the way path entity wayPathId in path order (their world positions are the
    // waypoints); null while no way path is shown under that id.
    const std::vector<GameObject*>* Resolve(int wayPathId);
    // Drops the kept markers (a new showing of the ingredient).
    void Forget();

private:
    int m_WayPathId = 0;
    const WayPath* m_Entity = nullptr;
    std::vector<GameObject*> m_Points;
};

} // namespace Vedevuz

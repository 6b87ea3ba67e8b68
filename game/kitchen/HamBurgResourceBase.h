// The logic of every ingredient: travels the waypoints of its way path at the game speed while
// the kitchen runs and reports its arrival; a copy lying on a plate pops once when shown.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/WayPathPoints.h"

#include <memory>

namespace Vedevuz {

class HamBurgResourceBase : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::HamBurgResourceBase;
    // Pop: scale change per second, the peak it grows past before shrinking back to 1.
    static constexpr float kPopSpeed = 5.0f;
    static constexpr float kPopPeak = 1.2f;
    // Within this distance of a waypoint the ingredient heads for the next one.
    static constexpr float kArriveDistance = 0.1f;

    void OnInit(const std::any& userData) override;
    // Keeps the record and clears the flags; a copy on a plate announces itself to the plate
    // (PlateChildShownArgs) and starts its pop.
    void OnShow(const std::any& userData) override;
    // Pop, then travel (way path set, state Running, guide not blocking); once arrived nothing.
    void OnFixedUpdate(float fixedDeltaTime) override;

    // The ingredient id of the record (100 bottom bun, 101 top bun); 0 without a record.
    int ResourceTypeId() const;
    // Starts the pop unless it has already played for this showing.
    void PlayScale();
    // Clears the pop and arrival flags and the waypoint index.
    void InternalReset();
    // The renderer of the ingredient's own object (null when the prefab has none).
    SpriteRenderer* Renderer() const { return m_Renderer; }

    // The record of this showing (null before the first show or without a record).
    const HamburgResourceDataBase* Data() const { return m_Data.get(); }
    // Index of the waypoint the ingredient heads for.
    int CurrentPointId() const { return m_CurrentPointId; }
    // Arrived at the end of the path and waiting for the layout to hide it.
    bool Arrived() const { return bHidden; }
    bool PopRunning() const { return playScale; }

protected:
    float scale = 1.0f;
    bool decrease = false;
    bool playScale = false;
    bool scaled = false;
    bool bHidden = false;
    std::shared_ptr<HamburgResourceDataBase> m_Data;
    int m_CurrentPointId = 0;

private:
    void StepPop(float fixedDeltaTime);
    void StepTravel(float fixedDeltaTime);

    SpriteRenderer* m_Renderer = nullptr;
    WayPathPoints m_WayPoints;
};

} // namespace Vedevuz

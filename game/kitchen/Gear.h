// A gear under a horizontal conveyor: turns with the kitchen's speed while it runs.
#pragma once

#include "game/kitchen/ConveyorData.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

#include <memory>

namespace Vedevuz {

class Gear : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::Gear;
    // Degrees turned per frame for each unit of conveyor speed.
    static constexpr float kDegreesPerSpeed = 1.5f;

    // Names itself "[Gear <id>]", attaches to its owner and takes the gear sprite.
    void OnShow(const std::any& userData) override;
    // Takes the local position of its record.
    void OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) override;
    // While the state is Ready or Running: 1.5 x GetSpeed() degrees per frame (not per second),
    // clockwise for LeftToRight, counter-clockwise for the other directions.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    const GearData* Data() const { return m_GearData.get(); }

private:
    std::shared_ptr<GearData> m_GearData;
    // The turn about z in degrees, kept in (-360, 360) and applied as a whole so no error builds up.
    float m_Angle = 0.0f;
};

} // namespace Vedevuz

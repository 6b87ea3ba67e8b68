// Gear: the gear sprite and its turning.
#include "game/kitchen/Gear.h"

#include "engine/render/SpriteRenderer.h"
#include "game/base/GameEntry.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/level/GameStateHelper.h"

#include <cmath>
#include <string>

namespace Vedevuz {

// Turns a gear sprite by a fixed amount per frame while it hangs on its owner. Showing needs a
// GearData record: its z rotation seeds the running angle, attaching takes its position, and each
// update adds to the angle and writes the whole rotation. Without a record the gear is neither
// named, attached nor turned.
void Gear::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_GearData = std::dynamic_pointer_cast<GearData>(m_EntityData);
    if (!m_GearData) return;
    m_Angle = m_GearData->Rotation().EulerZ();
    SetName("[Gear " + std::to_string(Id()) + "]");
    EntityExtension::AttachEntity(GameEntry::Entity(), *this, m_GearData->m_OwnerId, {});
    if (const std::shared_ptr<Sprite> sprite = ConveyorHelper::Gear()) {
        SpriteRenderer* renderer = Object().GetComponent<SpriteRenderer>();
        if (renderer == nullptr) renderer = &Object().AddComponent<SpriteRenderer>();
        renderer->SetSprite(*sprite);
    }
}

void Gear::OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    if (m_GearData) Object().LocalTransform().LocalPosition = m_GearData->Position();
}

void Gear::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_GearData) return;
    const GameState state = GameStateHelper::GameState();
    if (state != GameState::Ready && state != GameState::Running) return;
    // At speed 2 the step is 3 degrees, or -3 for LeftToRight, whatever elapseSeconds holds.
    float degrees = kDegreesPerSpeed * GameStateHelper::GetSpeed();
    if (m_GearData->m_Direction == ConveyorDirection::LeftToRight) degrees = -degrees;
    // fmod keeps the sign of the sum: 359 + 3 gives 2, and -359 - 3 gives -2.
    m_Angle = std::fmod(m_Angle + degrees, 360.0f);
    Object().LocalTransform().LocalRotation = Quaternion::FromEulerZ(m_Angle);
}

} // namespace Vedevuz

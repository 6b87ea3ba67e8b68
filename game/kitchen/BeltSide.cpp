// BeltSide: the end-piece sprite and its place on the conveyor.
#include "game/kitchen/BeltSide.h"

#include "game/base/GameEntry.h"
#include "game/kitchen/ConveyorHelper.h"

#include <string>

namespace Vedevuz {

// Turns an end-piece record into a sprite fixed to its conveyor: showing keeps the record and asks
// to be attached to the owner, and attaching places the piece. The record is kept before the
// attach request because OnAttachTo reads it.
void BeltSide::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_BeltSideData = std::dynamic_pointer_cast<BeltSideData>(m_EntityData);
    if (!m_BeltSideData) return;
    SetName("[BeltSide " + std::to_string(Id()) + "]");
    EntityExtension::AttachEntity(GameEntry::Entity(), *this, m_BeltSideData->m_OwnerId, {});
    // With no sprite for the side, a renderer is neither added nor changed.
    if (const std::shared_ptr<Sprite> sprite = ConveyorHelper::GetBeltSide(m_BeltSideData->m_SidePosition)) {
        SpriteRenderer* renderer = Object().GetComponent<SpriteRenderer>();
        if (renderer == nullptr) renderer = &Object().AddComponent<SpriteRenderer>();
        renderer->SetSprite(*sprite);
    }
}

void BeltSide::OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) {
    Entity::OnAttachTo(parentEntity, parentTransform, userData);
    if (m_BeltSideData) Object().LocalTransform().LocalPosition = m_BeltSideData->Position();
}

} // namespace Vedevuz

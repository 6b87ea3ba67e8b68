// An end piece of a conveyor: the left or right piece of a horizontal one, the top or bottom
// piece of a vertical one.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/ConveyorData.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

#include <memory>

namespace Vedevuz {

class BeltSide : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::BeltSide;

    // Names itself "[BeltSide <id>]", attaches to its owner and takes the sprite of its side.
    void OnShow(const std::any& userData) override;
    // Takes the local position of its record.
    void OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) override;

    // The side of its record; Unknown without one.
    SidePosition Position() const { return m_BeltSideData ? m_BeltSideData->m_SidePosition : SidePosition::Unknown; }
    const BeltSideData* Data() const { return m_BeltSideData.get(); }

private:
    std::shared_ptr<BeltSideData> m_BeltSideData;
};

} // namespace Vedevuz

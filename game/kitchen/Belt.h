// The belt of a conveyor: its own tiling copy of the belt material, whose texture offset moves
// with the kitchen's speed each fixed step so the belt looks as if it carried the ingredients.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/ConveyorData.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

#include <memory>

namespace Vedevuz {

class Belt : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::Belt;

    // Names itself "[Belt <id>]", attaches to its owner, takes the belt sprite and a copy of the
    // belt material of its direction (tiled once per native texture length along the belt) and
    // draws at the record's size.
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    // Takes the local position of its record.
    void OnAttachTo(EntityLogic& parentEntity, GameObject& parentTransform, const std::any& userData) override;
    // Scrolls the texture by GetSpeed() x step along the direction, unless the guide blocks the
    // kitchen or the state is past Running.
    void OnFixedUpdate(float fixedDeltaTime) override;

    const BeltData* Data() const { return m_BeltData.get(); }
    SpriteRenderer* Renderer() const { return m_Renderer; }
    // The belt's own material, or null before it is shown.
    Material* BeltMaterial() const { return m_Material; }

private:
    std::shared_ptr<BeltData> m_BeltData;
    SpriteRenderer* m_Renderer = nullptr;
    Material* m_Material = nullptr;
};

} // namespace Vedevuz

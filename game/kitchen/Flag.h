// The flag that lands on a finished burger: announces itself to its plate when shown and takes
// the flag sprite of the chosen decoration.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

namespace Vedevuz {

class Flag : public Entity {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::Flag;

    void OnInit(const std::any& userData) override;
    // Fires PlateChildShownArgs with the record's ParentId (FlagData) and takes the cached flag
    // sprite when one is loaded.
    void OnShow(const std::any& userData) override;

    SpriteRenderer* Renderer() const { return m_Renderer; }

private:
    SpriteRenderer* m_Renderer = nullptr;
};

} // namespace Vedevuz

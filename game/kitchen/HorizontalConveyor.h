// A horizontal conveyor: the background sprite, the belt, the left and right pieces and a row
// of 2 x (belt count) gears; its show animation grows and shrinks its height.
#pragma once

#include "engine/render/SpriteRenderer.h"
#include "game/kitchen/BaseConveyor.h"

#include <memory>
#include <vector>

namespace Vedevuz {

class Gear;

class HorizontalConveyor : public BaseConveyor {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::HorizontalConveyor;

    void OnInit(const std::any& userData) override;
    // Names itself "[Horizontal Conveyor <id>]", draws the background at the conveyor's size
    // (one picture per cell) and shows the gears.
    void OnShow(const std::any& userData) override;
    // Forgets the gears.
    void OnHide(bool isShutdown, const std::any& userData) override;
    // Counts a gear child before the readiness test.
    void OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) override;
    void OnDetached(EntityLogic& childEntity, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    const HorizontalConveyorData* Data() const { return m_HorizontalConveyorData.get(); }
    const std::vector<Gear*>& Gears() const { return m_Gears; }
    SpriteRenderer* Renderer() const { return m_SpriteRenderer; }

protected:
    // The base test and exactly 2 x (belt count) gears.
    bool IsSubEntitiesAttached() const override;

private:
    std::shared_ptr<HorizontalConveyorData> m_HorizontalConveyorData;
    SpriteRenderer* m_SpriteRenderer = nullptr;
    std::vector<Gear*> m_Gears;
};

} // namespace Vedevuz

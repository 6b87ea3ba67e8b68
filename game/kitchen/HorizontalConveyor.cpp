// HorizontalConveyor: background, gears and the height animation.
#include "game/kitchen/HorizontalConveyor.h"

#include "game/base/GameEntry.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/Gear.h"

#include <algorithm>
#include <string>

namespace Vedevuz {

// Draws a horizontal conveyor from its data record and tracks the gears attached to it. Showing
// sizes and tiles the background, then requests one gear for each gear record. Gears enter the
// list through OnAttached and leave it through OnDetached, so the readiness test depends on
// attachments and not on requests. The list holds plain pointers and is emptied at init, show and
// hide.
void HorizontalConveyor::OnInit(const std::any& userData) {
    BaseConveyor::OnInit(userData);
    m_Gears.clear();
}

void HorizontalConveyor::OnShow(const std::any& userData) {
    m_Gears.clear();
    BaseConveyor::OnShow(userData);
    m_HorizontalConveyorData = std::dynamic_pointer_cast<HorizontalConveyorData>(m_EntityData);
    // With a record of another type the conveyor stays unnamed and without gears, and the
    // readiness test keeps answering false.
    if (!m_HorizontalConveyorData) return;
    SetName("[Horizontal Conveyor " + std::to_string(Id()) + "]");

    if (m_SpriteRenderer == nullptr) {
        m_SpriteRenderer = Object().GetComponent<SpriteRenderer>();
        if (m_SpriteRenderer == nullptr) m_SpriteRenderer = &Object().AddComponent<SpriteRenderer>();
    }
    m_SpriteRenderer->SetSize(m_HorizontalConveyorData->m_Size);
    if (const std::shared_ptr<Sprite> background = ConveyorHelper::HBackground()) {
        m_SpriteRenderer->SetSprite(*background);
        // One background picture per cell instead of one stretched over the whole conveyor.
        const float cells = static_cast<float>(std::max(1, m_HorizontalConveyorData->m_BeltCount));
        // A belt count of 4 gives the scale {4, 1}; a count of 0 is raised to 1 so that the scale
        // never drops to zero.
        m_SpriteRenderer->MaterialInstance().SetTextureScale({cells, 1.0f});
    }

    m_Gears.reserve(m_HorizontalConveyorData->m_GearDatas.size());
    for (const auto& gear : m_HorizontalConveyorData->m_GearDatas) EntityExtension::ShowGear(GameEntry::Entity(), gear);
}

void HorizontalConveyor::OnHide(bool isShutdown, const std::any& userData) {
    m_Gears.clear();
    BaseConveyor::OnHide(isShutdown, userData);
}

void HorizontalConveyor::OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) {
    if (auto* gear = dynamic_cast<Gear*>(&childEntity)) {
        // A gear counted twice would break the exact comparison in IsSubEntitiesAttached.
        if (std::find(m_Gears.begin(), m_Gears.end(), gear) == m_Gears.end()) m_Gears.push_back(gear);
    }
    BaseConveyor::OnAttached(childEntity, parentTransform, userData);
}

void HorizontalConveyor::OnDetached(EntityLogic& childEntity, const std::any& userData) {
    BaseConveyor::OnDetached(childEntity, userData);
    m_Gears.erase(std::remove(m_Gears.begin(), m_Gears.end(), &childEntity), m_Gears.end());
}

bool HorizontalConveyor::IsSubEntitiesAttached() const {
    if (!BaseConveyor::IsSubEntitiesAttached() || !m_HorizontalConveyorData) return false;
    // Three belts need exactly 6 gears. The clamp keeps a negative count from turning into a huge
    // unsigned number.
    return m_Gears.size() == static_cast<std::size_t>(2 * std::max(0, m_HorizontalConveyorData->m_BeltCount));
}

void HorizontalConveyor::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseConveyor::OnUpdate(elapseSeconds, realElapseSeconds);
    UpdateShowAnimation(elapseSeconds, true);
}

} // namespace Vedevuz

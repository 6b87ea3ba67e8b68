// The flag announces itself to its plate and takes the chosen flag sprite.
#include "game/kitchen/Flag.h"

#include "game/base/events/PlateChildShownArgs.h"
#include "game/base/GameEntry.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/kitchen/KitchenData.h"

namespace Vedevuz {

void Flag::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Renderer = Object().GetComponent<SpriteRenderer>();
    // The flag's sprite as each show sets it: its name's room is made here, not at the first show.
    if (const auto sprite = DecorationHelper::CachedFlag(); sprite && m_Renderer) m_Renderer->SetSprite(*sprite);
}

void Flag::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    // A record of another type casts to null: no event is fired then, but the sprite is still set.
    if (const auto data = std::dynamic_pointer_cast<FlagData>(m_EntityData)) {
        auto& shown = GameEntry::Event().Acquire<PlateChildShownArgs>();
        shown.ParentId = data->ParentId;
        FireEvent(shown);
    }
    if (const auto sprite = DecorationHelper::CachedFlag(); sprite && m_Renderer) m_Renderer->SetSprite(*sprite);
}

} // namespace Vedevuz

// The exhaust entity: attach to its background, sound on arrival and departure.
#include "game/kitchen/Exhaust.h"

#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/kitchen/KitchenData.h"

namespace Vedevuz {

void Exhaust::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    const auto data = std::dynamic_pointer_cast<ExhaustData>(m_EntityData);
    if (!data) return;
    EntityExtension::AttachEntity(GameEntry::Entity(), *this, data->ParentId, {});
    PlaySound(Constant::Sound::ExhaustShow);
}

void Exhaust::OnHide(bool isShutdown, const std::any& userData) {
    if (!isShutdown) PlaySound(Constant::Sound::ExhaustShow);
    Entity::OnHide(isShutdown, userData);
}

} // namespace Vedevuz

/*
 * Starts the effect's tween once the base has placed the entity, and resets its tweens before the
 * base hides it.
 */
#include "game/kitchen/CrazyStatus.h"

#include "engine/anim/TweenSystem.h"

namespace Vedevuz {

void CrazyStatus::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    TweenSystem::Play(Object(), kShowTweenId);
}

void CrazyStatus::OnHide(bool isShutdown, const std::any& userData) {
    TweenSystem::PauseAll(Object(), false);
    TweenSystem::RewindAll(Object(), false);
    Entity::OnHide(isShutdown, userData);
}

} // namespace Vedevuz

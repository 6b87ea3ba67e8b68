// The miss mark: sound and in tween at showing, hides itself after the out tween.
#include "game/kitchen/MissEffect.h"

#include "engine/anim/TweenSystem.h"
#include "game/base/Constant.h"

namespace Vedevuz {

void MissEffect::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    HideAfterTween(kOutTween);
}

void MissEffect::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    PlaySound(Constant::Sound::BurgerMiss);
    TweenSystem::Play(Object(), kInTween, true);
}

} // namespace Vedevuz

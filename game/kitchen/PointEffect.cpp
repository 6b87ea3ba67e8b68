// "+points" effect: label text, score tween, hides itself after the out tween.
#include "game/kitchen/PointEffect.h"

#include "engine/anim/TweenSystem.h"
#include "engine/ui/TextComponents.h"
#include "game/base/GameEntry.h"
#include "game/kitchen/KitchenData.h"

#include <string>
#include <vector>

namespace Vedevuz {

// Shows a "+points" label while its score tween plays, and hides the entity when the out tween
// completes. OnInit hooks that completion, and the handler rewinds both tweens before hiding, so a
// reused instance starts from their beginning.
void PointEffect::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    for (Tween* tween : TweenSystem::GetTweens(Object(), true)) {
        if (tween->Id() != kOutTween) continue;
        tween->AppendOnComplete([this] {
            TweenSystem::Rewind(Object(), kScoreTween, true);
            TweenSystem::Rewind(Object(), kOutTween, true);
            if (IsAvailable()) EntityExtension::HideEntity(GameEntry::Entity(), *this);
        });
    }
}

void PointEffect::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    const auto data = std::dynamic_pointer_cast<PointEffectData>(m_EntityData);
    m_Labels.clear();
    Object().GetComponentsInChildren(m_Labels);
    // A missing record or one of another type shows "+0". Without a label the tween still plays.
    if (!m_Labels.empty()) m_Labels.front()->SetText("+" + std::to_string(data ? data->Points : 0));
    TweenSystem::Play(Object(), kScoreTween, true);
}

} // namespace Vedevuz

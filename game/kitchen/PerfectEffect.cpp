// The perfect banner: its word from the dictionary, streak count label, text tween; hides itself
// after the out tween.
#include "game/kitchen/PerfectEffect.h"

#include "engine/anim/TweenSystem.h"
#include "engine/ui/TextComponents.h"
#include "game/host/LocalizeFormatHelper.h"
#include "game/kitchen/KitchenData.h"

#include <string>
#include <string_view>

namespace Vedevuz {

namespace {

// The first object of the subtree (root excluded, inactive ones included) with that name.
GameObject* FindByName(const GameObject& root, std::string_view name) {
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        GameObject& child = root.Child(i);
        if (child.Name() == name) return &child;
        if (GameObject* found = FindByName(child, name)) return found;
    }
    return nullptr;
}

} // namespace

void PerfectEffect::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    HideAfterTween(kOutTween);
}

void PerfectEffect::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    const auto data = std::dynamic_pointer_cast<PerfectEffectData>(m_EntityData);
    const int count = data ? data->PerfectCount() : 0;
    if (GameObject* word = FindByName(Object(), kWordLabel))
        m_LocalizeHelper->SetLocalizedText(word->GetComponent<TextElement>(), kWordKey);
    if (GameObject* combo = FindByName(Object(), kComboLabel)) {
        if (auto* label = combo->GetComponent<TextElement>()) label->SetText("x" + std::to_string(count));
        combo->SetActive(count > 0);
    }
    TweenSystem::Play(Object(), kTextTween, true);
}

} // namespace Vedevuz

// Prefab readers of the game's own UI components and their start on a new form or entity.
#include "game/ui/GamePrefabComponents.h"

#include "game/ui/AnimationPlay.h"
#include "game/ui/ToggleControl.h"

#include <vector>

namespace Vedevuz::GamePrefabComponents {

namespace {

// Turns prefab data into the game's own components and later starts them in bulk. CreateRegistry
// ties each reader to its component name, the prefab loader calls the reader, and StartAll runs
// once the object tree stands.
std::unique_ptr<Component> ReadToggleControl(PrefabFields& fields, GameObject&) {
    auto control = std::make_unique<ToggleControl>();
    control->m_BackgroundImage = Sprite(fields.String("background"), {});
    control->m_SelectedBackgroundImage = Sprite(fields.String("selectedBackground"), {});
    control->m_Icon = Sprite(fields.String("icon"), {});
    control->m_SelectedIcon = Sprite(fields.String("selectedIcon"), {});
    // Only the path is kept here, since the reader does not look the Image up in the object.
    control->SetIconImagePath(fields.String("iconImage"));
    return control;
}

std::unique_ptr<Component> ReadAnimationPlay(PrefabFields&, GameObject&) { return std::make_unique<AnimationPlay>(); }

} // namespace

PrefabComponentRegistry CreateRegistry() {
    PrefabComponentRegistry registry = PrefabComponentRegistry::Builtin();
    registry.Register("ToggleControl", ReadToggleControl);
    registry.Register("AnimationPlay", ReadAnimationPlay);
    return registry;
}

// Each kind is gathered in full before its first Start runs, and toggles start before animations.
void StartAll(GameObject& root) {
    std::vector<ToggleControl*> toggles;
    root.GetComponentsInChildren(toggles);
    for (ToggleControl* toggle : toggles) toggle->Start();
    std::vector<AnimationPlay*> animations;
    root.GetComponentsInChildren(animations);
    for (AnimationPlay* animation : animations) animation->Start();
}

} // namespace Vedevuz::GamePrefabComponents

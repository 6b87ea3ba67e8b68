// The game's prefab component kinds (the engine's own plus ToggleControl and AnimationPlay) and
// the start of those components when their form or entity is made.
#pragma once

#include "engine/prefab/PrefabComponentRegistry.h"

namespace Vedevuz::GamePrefabComponents {

// A copy of PrefabComponentRegistry::Builtin() with "ToggleControl" (sprite names "background",
// "selectedBackground", "icon", "selectedIcon"; "iconImage": path of the icon's Image from the
// component's object) and "AnimationPlay" (no fields) added.
PrefabComponentRegistry CreateRegistry();

// Starts every ToggleControl and AnimationPlay under root, inactive objects included.
void StartAll(GameObject& root);

} // namespace Vedevuz::GamePrefabComponents

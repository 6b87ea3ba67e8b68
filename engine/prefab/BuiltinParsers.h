// Registration of the engine's own prefab component kinds, one function per family.
#pragma once

#include "engine/prefab/PrefabComponentRegistry.h"

namespace Vedevuz::BuiltinParsers {

void RegisterRender(PrefabComponentRegistry& registry);    // SpriteRenderer, Camera, TextMesh
void RegisterUI(PrefabComponentRegistry& registry);        // canvas, rect transform, images, texts, controls
void RegisterAnimation(PrefabComponentRegistry& registry); // Tween, LegacyAnimation, AnimationEvents
void RegisterEffects(PrefabComponentRegistry& registry);   // ParticleEmitter

} // namespace Vedevuz::BuiltinParsers

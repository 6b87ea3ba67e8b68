// Particle effects of the kitchen. An entity's prefab carries each effect it plays as an inactive
// template child named after the effect ("P_Burger_Perfect"); playing it clones the template to
// a place in the world, and the owner destroys the copy once its emitters have stopped, or parks
// it (inactive) to play it again at the next occasion without a new clone.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"

#include <string_view>

namespace Vedevuz {

class KitchenParticles {
public:
    // Clones the template named name (searched in owner's subtree, inactive objects included)
    // as a child of parent at worldPosition, active and playing. Null, logged with the owner's
    // name, when owner has no such template.
    static GameObject* Instantiate(const GameObject& owner, std::string_view name, GameObject& parent,
                                   const Vector3& worldPosition);
    // Plays the effect again on copy, a copy of the template named name made by Instantiate and
    // still a child of parent (parked or playing): its particles go, it moves to the end of
    // parent's children (where a new clone would go), active at worldPosition, and its emitters
    // start from their seeds, so it plays exactly as a new clone would. Clones anew, as
    // Instantiate, when copy is null or not parent's child.
    static GameObject* Replay(GameObject* copy, const GameObject& owner, std::string_view name, GameObject& parent,
                              const Vector3& worldPosition);
    // A parked copy of the template named name made ahead of its first play (as a child of
    // parent), so that Replay plays it without cloning; null, and nothing logged, when owner has
    // no such template (Replay then clones and logs as Instantiate does).
    static GameObject* Prepare(const GameObject& owner, std::string_view name, GameObject& parent);
    // Stops the copy's emitters, removes its particles and makes it inactive, kept for Replay;
    // nothing for null.
    static void Park(GameObject* particle);
    // True when every emitter of the copy has stopped and has no live particle.
    static bool Finished(const GameObject& particle);
    // Destroys the copy (a child of its parent) and clears the reference; nothing for null.
    static void Destroy(GameObject*& particle);
};

} // namespace Vedevuz

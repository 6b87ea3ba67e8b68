// Cloning particle templates out of an entity's prefab and cleaning the copies up.
#include "game/kitchen/KitchenParticles.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleEmitter.h"

#include <string>

namespace Vedevuz {

GameObject* KitchenParticles::Instantiate(const GameObject& owner, std::string_view name, GameObject& parent,
                                          const Vector3& worldPosition) {
    const GameObject* source = owner.FindIncludingInactive(name);
    if (source == nullptr) {
        Log::Warning(owner.Name() + ": no particle template '" + std::string(name) + "'");
        return nullptr;
    }
    GameObject& copy = parent.AdoptChild(source->Clone());
    copy.SetActive(true);
    copy.SetWorldPosition(worldPosition);
    copy.ForEachComponentInChildren<ParticleEmitter>([](ParticleEmitter& emitter) { emitter.Play(); });
    return &copy;
}

GameObject* KitchenParticles::Replay(GameObject* copy, const GameObject& owner, std::string_view name,
                                     GameObject& parent, const Vector3& worldPosition) {
    if (copy == nullptr || copy->Parent() != &parent) return Instantiate(owner, name, parent, worldPosition);
    GameObject& replayed = parent.AdoptChild(parent.DetachChild(*copy));
    replayed.SetActive(true);
    replayed.SetWorldPosition(worldPosition);
    replayed.ForEachComponentInChildren<ParticleEmitter>([](ParticleEmitter& emitter) {
        emitter.Clear();
        emitter.Play();
    });
    return &replayed;
}

GameObject* KitchenParticles::Prepare(const GameObject& owner, std::string_view name, GameObject& parent) {
    const GameObject* source = owner.FindIncludingInactive(name);
    if (source == nullptr) return nullptr;
    GameObject* copy = &parent.AdoptChild(source->Clone());
    // Played once and parked at once, as a finished copy is: the emitters then hold room for
    // their particles, and the first Replay takes nothing new.
    copy->ForEachComponentInChildren<ParticleEmitter>([](ParticleEmitter& emitter) { emitter.Play(); });
    Park(copy);
    return copy;
}

void KitchenParticles::Park(GameObject* particle) {
    if (particle == nullptr) return;
    particle->ForEachComponentInChildren<ParticleEmitter>([](ParticleEmitter& emitter) { emitter.Clear(); });
    particle->SetActive(false);
}

namespace {

// Whether an emitter on the object or below it (inactive ones included) is still alive.
bool AnyEmitterAlive(const GameObject& object) {
    // The object's own emitters are tested before the recursion, and the first live one ends the
    // search. An object without emitters counts as finished.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (const auto* emitter = GameObject::CastComponent<ParticleEmitter>(object.ComponentAt(i)); emitter && emitter->IsAlive())
            return true;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (AnyEmitterAlive(object.Child(i))) return true;
    return false;
}

} // namespace

bool KitchenParticles::Finished(const GameObject& particle) { return !AnyEmitterAlive(particle); }

void KitchenParticles::Destroy(GameObject*& particle) {
    if (particle == nullptr) return;
    if (GameObject* parent = particle->Parent()) parent->DestroyChild(*particle);
    particle = nullptr;
}

} // namespace Vedevuz

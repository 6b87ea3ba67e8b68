// Cloning particle templates out of an entity's prefab and cleaning the copies up.
#include "game/kitchen/KitchenParticles.h"

#include "engine/core/Log.h"
#include "engine/fx/ParticleEmitter.h"

#include <string>

namespace Vedevuz {

namespace {

// Calls f on every emitter of the object and of its descendants (inactive ones included), depth
// first, in the order GetComponentsInChildren gives them, without gathering them in a list.
template <class F>
void ForEachEmitter(GameObject& object, F&& f) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* emitter = GameObject::CastComponent<ParticleEmitter>(object.ComponentAt(i))) f(*emitter);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ForEachEmitter(object.Child(i), f);
}

} // namespace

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
    ForEachEmitter(copy, [](ParticleEmitter& emitter) { emitter.Play(); });
    return &copy;
}

GameObject* KitchenParticles::Replay(GameObject* copy, const GameObject& owner, std::string_view name,
                                     GameObject& parent, const Vector3& worldPosition) {
    if (copy == nullptr || copy->Parent() != &parent) return Instantiate(owner, name, parent, worldPosition);
    GameObject& replayed = parent.AdoptChild(parent.DetachChild(*copy));
    replayed.SetActive(true);
    replayed.SetWorldPosition(worldPosition);
    ForEachEmitter(replayed, [](ParticleEmitter& emitter) {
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
    ForEachEmitter(*copy, [](ParticleEmitter& emitter) { emitter.Play(); });
    Park(copy);
    return copy;
}

void KitchenParticles::Park(GameObject* particle) {
    if (particle == nullptr) return;
    ForEachEmitter(*particle, [](ParticleEmitter& emitter) { emitter.Clear(); });
    particle->SetActive(false);
}

namespace {

// Whether an emitter on the object or below it (inactive ones included) is still alive.
bool AnyEmitterAlive(const GameObject& object) {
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

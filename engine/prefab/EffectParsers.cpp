// Prefab reader of the particle emitter.
#include "engine/prefab/BuiltinParsers.h"

#include "engine/fx/ParticleEmitter.h"
#include "engine/render/Material.h"

namespace Vedevuz::BuiltinParsers {

namespace {

// Carries both ends over in order, without sorting or checking them.
FloatRange ToRange(std::pair<float, float> range) { return {range.first, range.second}; }

std::unique_ptr<Component> ReadParticleEmitter(PrefabFields& fields, GameObject&) {
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->SetName(fields.String("name"));
    emitter->SetTexture(fields.String("texture"));
    emitter->SetEmissionRate(fields.Float("rate", 10.0f, 0.0f, 100000.0f));
    emitter->SetBurstCount(fields.Int("burst", 0, 0, 100000));
    emitter->SetMaxParticles(fields.Int("maxParticles", 100, 0, 100000));
    emitter->SetDuration(fields.Float("duration", 1.0f, 0.0f, 3600.0f));
    emitter->SetLooping(fields.Bool("looping", false));
    emitter->SetPlayOnAwake(fields.Bool("playOnAwake", true));
    // The lower bound of 0.001 rules out a zero lifetime, while a start size of 0 is accepted.
    emitter->SetLifetime(ToRange(fields.Range("lifetime", {1.0f, 1.0f}, 0.001f, 3600.0f)));
    // No limits are passed here, nor for rotation and angular velocity below, so this reader sets
    // no bound on negative values.
    emitter->SetStartSpeed(ToRange(fields.Range("startSpeed", {1.0f, 1.0f})));
    emitter->SetStartSize(ToRange(fields.Range("startSize", {0.2f, 0.2f}, 0.0f, 100000.0f)));
    emitter->SetStartRotation(ToRange(fields.Range("startRotation", {0.0f, 0.0f})));
    emitter->SetAngularVelocity(ToRange(fields.Range("angularVelocity", {0.0f, 0.0f})));
    emitter->SetDirection(fields.Float("direction", 90.0f));
    emitter->SetSpread(fields.Float("spread", 360.0f, 0.0f, 360.0f));
    emitter->SetRadius(fields.Float("radius", 0.0f, 0.0f, 100000.0f));
    emitter->SetGravity(fields.Vec2("gravity", {}));
    emitter->SetStartColor(fields.ColorValue("startColor", Color{}));
    emitter->SetEndColor(fields.ColorValue("endColor", Color{1.0f, 1.0f, 1.0f, 0.0f}));
    emitter->SetEndSizeFactor(fields.Float("endSize", 1.0f, 0.0f, 1000.0f));
    emitter->SetSortingLayerName(fields.SortingLayer("sortingLayer"));
    // The limits are those of a signed 16-bit integer.
    emitter->SetSortingOrder(fields.Int("order", 0, -32768, 32767));
    emitter->SetSeed(fields.UInt64("seed", 1));
    // Without this key SetMaterial is not called, and the emitter keeps the material state it was
    // constructed with.
    if (fields.Has("material")) {
        const nlohmann::json& material = fields.Json().at("material");
        if (!material.is_object()) fields.Fail("material", "expected a material object");
        // The nested object is read through its own reader below, so the key is accounted for on
        // the outer reader here.
        fields.Skip("material");
        // Extends the path with "/material" so that the nested reader carries its full location,
        // and shares the outer reader's layers. It must be finished only after Material::Read has
        // taken its keys.
        PrefabFields inner(material, fields.Path() + "/material", fields.Layers());
        emitter->SetMaterial(Material::Read(inner));
        inner.Finish();
    }
    return emitter;
}

} // namespace

void RegisterEffects(PrefabComponentRegistry& registry) { registry.Register("ParticleEmitter", ReadParticleEmitter); }

} // namespace Vedevuz::BuiltinParsers

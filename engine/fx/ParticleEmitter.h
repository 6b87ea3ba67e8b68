// A simple particle effect: particles emitted at a rate or in a burst from the object's
// position, flying at a start speed within a cone, pulled by gravity, fading from a start to an
// end colour over their lifetime. Deterministic: each emitter draws from its own generator,
// seeded from its seed at every Play, so equal seeds and steps give equal particles.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

struct Particle {
    Vector2 Position;   // in the emitter's space (world units; reference pixels under a canvas)
    Vector2 Velocity;   // units per second
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float Size = 0.1f;
    float Rotation = 0.0f;       // degrees
    float AngularVelocity = 0.0f; // degrees per second
};

// A range drawn uniformly (closed); Min == Max gives a constant.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;
};

class ParticleEmitter : public Component {
public:
    ParticleEmitter() : Component(SteppedKind::ParticleEmitter) {}
    // Copies keep the settings, not the particles or the play state.
    std::unique_ptr<Component> Clone() const override;

    // --- settings ---
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Texture() const { return m_Texture; }
    void SetTexture(std::string texture) { m_Texture = std::move(texture); }
    // Optional material: its main texture (when set) replaces the texture, its colour tints.
    const std::shared_ptr<Material>& GetMaterial() const { return m_Material; }
    void SetMaterial(std::shared_ptr<Material> material) { m_Material = std::move(material); }

    float EmissionRate() const { return m_Rate; }          // particles per second
    void SetEmissionRate(float rate) { m_Rate = rate < 0.0f ? 0.0f : rate; }
    int BurstCount() const { return m_Burst; }             // particles at the start of each cycle
    void SetBurstCount(int count) { m_Burst = count < 0 ? 0 : count; }
    int MaxParticles() const { return m_MaxParticles; }
    void SetMaxParticles(int count) { m_MaxParticles = count < 0 ? 0 : count; }
    // Seconds of emission per cycle; looping emitters start a new cycle at its end.
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds < 0.0f ? 0.0f : seconds; }
    bool Looping() const { return m_Looping; }
    void SetLooping(bool looping) { m_Looping = looping; }
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool value) { m_PlayOnAwake = value; }

    FloatRange Lifetime() const { return m_Lifetime; }
    void SetLifetime(FloatRange seconds) { m_Lifetime = seconds; }
    FloatRange StartSpeed() const { return m_StartSpeed; }
    void SetStartSpeed(FloatRange speed) { m_StartSpeed = speed; }
    FloatRange StartSize() const { return m_StartSize; }
    void SetStartSize(FloatRange size) { m_StartSize = size; }
    FloatRange StartRotation() const { return m_StartRotation; }
    void SetStartRotation(FloatRange degrees) { m_StartRotation = degrees; }
    FloatRange AngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(FloatRange degreesPerSecond) { m_AngularVelocity = degreesPerSecond; }
    // Emission direction (degrees counter-clockwise from +x) and the full cone angle around it.
    float Direction() const { return m_Direction; }
    void SetDirection(float degrees) { m_Direction = degrees; }
    float Spread() const { return m_Spread; }
    void SetSpread(float degrees) { m_Spread = degrees; }
    // Particles start within this radius of the emitter.
    float Radius() const { return m_Radius; }
    void SetRadius(float radius) { m_Radius = radius < 0.0f ? 0.0f : radius; }
    Vector2 Gravity() const { return m_Gravity; }
    void SetGravity(Vector2 gravity) { m_Gravity = gravity; }
    const Color& StartColor() const { return m_StartColor; }
    void SetStartColor(const Color& color) { m_StartColor = color; }
    const Color& EndColor() const { return m_EndColor; }
    void SetEndColor(const Color& color) { m_EndColor = color; }
    // Size multiplier at the end of life (1 keeps the size).
    float EndSizeFactor() const { return m_EndSizeFactor; }
    void SetEndSizeFactor(float factor) { m_EndSizeFactor = factor; }

    const std::string& SortingLayerName() const { return m_SortingLayer; }
    void SetSortingLayerName(std::string layer) { m_SortingLayer = std::move(layer); }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }

    std::uint64_t Seed() const { return m_Seed; }
    void SetSeed(std::uint64_t seed) { m_Seed = seed; }

    // --- control ---
    // Starts emitting from a new cycle (reseeding the generator); a playing emitter restarts
    // its cycle, live particles stay. Keeps room for MaxParticles particles.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Stops and removes every particle at once.
    void Clear();
    // Emits count particles now (whether playing or not), within MaxParticles.
    void Emit(int count);

    bool IsEmitting() const { return m_Emitting; }
    // Emitting or particles still alive.
    bool IsAlive() const { return m_Emitting || !m_Particles.empty(); }
    // Not emitting and every particle gone: the effect is over (owners destroy it then). An
    // emitter that will play on awake and has not been updated yet is not stopped.
    bool IsStopped() const { return !IsAlive() && !(m_PlayOnAwake && !m_AwakeChecked); }

    const std::vector<Particle>& Particles() const { return m_Particles; }
    // The colour and size of a particle at its current age.
    Color ParticleColor(const Particle& particle) const;
    float ParticleSize(const Particle& particle) const;

    // Plays on the first update when PlayOnAwake, emits due particles, ages and moves the live
    // ones and removes the dead. Called by UpdateAll.
    void Step(float dt);
    // Steps every emitter on an active object under root.
    static void UpdateAll(GameObject& root, float dt);

private:
    void SpawnOne();
    void UpdateWantsStep();

    std::string m_Name;
    std::string m_Texture;
    std::shared_ptr<Material> m_Material;
    float m_Rate = 10.0f;
    int m_Burst = 0;
    int m_MaxParticles = 100;
    float m_Duration = 1.0f;
    bool m_Looping = false;
    bool m_PlayOnAwake = true;
    FloatRange m_Lifetime{1.0f, 1.0f};
    FloatRange m_StartSpeed{1.0f, 1.0f};
    FloatRange m_StartSize{0.2f, 0.2f};
    FloatRange m_StartRotation{0.0f, 0.0f};
    FloatRange m_AngularVelocity{0.0f, 0.0f};
    float m_Direction = 90.0f;
    float m_Spread = 360.0f;
    float m_Radius = 0.0f;
    Vector2 m_Gravity;
    Color m_StartColor;
    Color m_EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float m_EndSizeFactor = 1.0f;
    std::string m_SortingLayer = "Default";
    int m_SortingOrder = 0;
    std::uint64_t m_Seed = 1;

    Random m_Random{1};
    std::vector<Particle> m_Particles;
    bool m_Emitting = false;
    bool m_AwakeChecked = false;
    float m_CycleTime = 0.0f;
    float m_EmitDebt = 0.0f;
};

} // namespace Vedevuz

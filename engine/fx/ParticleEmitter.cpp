// Particle emitter: emission by rate and burst, motion, ageing and the stop state.
#include "engine/fx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

// Simulates particle effects in steps. UpdateAll walks the active objects and passes the frame
// time to Step, which may start play, ages and removes live particles, then spawns what is due
// through Emit and SpawnOne. Play, Stop and Step share the emitting flag, the cycle clock and the
// fractional emission debt. A clone has these reset and its generator reseeded, so it can play on
// awake independently of its source.
std::unique_ptr<Component> ParticleEmitter::Clone() const {
    auto copy = std::make_unique<ParticleEmitter>(*this);
    copy->m_Particles.clear();
    copy->m_Emitting = false;
    copy->m_AwakeChecked = false;
    copy->m_CycleTime = 0.0f;
    copy->m_EmitDebt = 0.0f;
    copy->m_Random.Seed(m_Seed);
    return copy;
}

void ParticleEmitter::Play() {
    m_AwakeChecked = true;
    m_Random.Seed(m_Seed);
    m_CycleTime = 0.0f;
    m_EmitDebt = 0.0f;
    m_Emitting = true;
    // Room for every particle the emitter may hold, so that emitting never grows the list.
    m_Particles.reserve(static_cast<std::size_t>(m_MaxParticles));
    Emit(m_Burst);
    // A one-shot without duration is only its burst.
    if (m_Duration <= 0.0f && !m_Looping) m_Emitting = false;
    UpdateWantsStep();
}

void ParticleEmitter::Stop() {
    m_AwakeChecked = true;
    m_Emitting = false;
    UpdateWantsStep();
}

void ParticleEmitter::Clear() {
    Stop();
    m_Particles.clear();
    UpdateWantsStep();
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(m_Particles.size()) < m_MaxParticles; ++i) SpawnOne();
    UpdateWantsStep();
}

// Not yet awake, emitting, or with particles still moving: the cases in which a step does
// something.
void ParticleEmitter::UpdateWantsStep() { SetWantsStep(!m_AwakeChecked || m_Emitting || !m_Particles.empty()); }

void ParticleEmitter::SpawnOne() {
    Particle particle;
    // The order of the draws below is part of what a seed reproduces. A range whose ends are equal
    // draws nothing, so widening a constant into a range shifts every later value.
    const float angle = (m_Direction + m_Random.Range(-m_Spread * 0.5f, m_Spread * 0.5f)) * kDegToRad;
    const float speed = m_Random.Range(m_StartSpeed.Min, m_StartSpeed.Max);
    particle.Velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    if (m_Radius > 0.0f) {
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives half
        // the radius, and that inner circle holds a quarter of the area. Without it they would
        // crowd the centre.
        const float distance = m_Radius * std::sqrt(m_Random.Value());
        const float around = m_Random.Range(0.0f, 360.0f) * kDegToRad;
        particle.Position = {std::cos(around) * distance, std::sin(around) * distance};
    }
    // The lower bound keeps the age / lifetime divisions in ParticleColor and ParticleSize away
    // from zero.
    particle.Lifetime = std::max(m_Random.Range(m_Lifetime.Min, m_Lifetime.Max), 1e-4f);
    particle.Size = m_Random.Range(m_StartSize.Min, m_StartSize.Max);
    particle.Rotation = m_Random.Range(m_StartRotation.Min, m_StartRotation.Max);
    particle.AngularVelocity = m_Random.Range(m_AngularVelocity.Min, m_AngularVelocity.Max);
    m_Particles.push_back(particle);
}

Color ParticleEmitter::ParticleColor(const Particle& particle) const {
    const float t = Clamp01(particle.Age / particle.Lifetime);
    return {Lerp(m_StartColor.r, m_EndColor.r, t), Lerp(m_StartColor.g, m_EndColor.g, t),
            Lerp(m_StartColor.b, m_EndColor.b, t), Lerp(m_StartColor.a, m_EndColor.a, t)};
}

float ParticleEmitter::ParticleSize(const Particle& particle) const {
    const float t = Clamp01(particle.Age / particle.Lifetime);
    // The end factor scales the particle's own drawn size: size 0.2 with factor 0.5 is 0.15 at
    // half life.
    return particle.Size * Lerp(1.0f, m_EndSizeFactor, t);
}

void ParticleEmitter::Step(float dt) {
    if (!m_AwakeChecked) {
        m_AwakeChecked = true;
        if (m_PlayOnAwake && !m_Emitting) Play();
    }
    if (dt <= 0.0f) {
        UpdateWantsStep();
        return;
    }

    // Age and move the live particles; the dead ones go.
    for (Particle& particle : m_Particles) {
        particle.Age += dt;
        particle.Velocity = particle.Velocity + m_Gravity * dt;
        particle.Position = particle.Position + particle.Velocity * dt;
        particle.Rotation += particle.AngularVelocity * dt;
    }
    m_Particles.erase(std::remove_if(m_Particles.begin(), m_Particles.end(),
                                     [](const Particle& p) { return p.Age >= p.Lifetime; }),
                      m_Particles.end());

    // Emit what the rate makes due, cycle by cycle.
    float remaining = dt;
    while (m_Emitting && remaining > 0.0f) {
        const float room = m_Duration > 0.0f ? m_Duration - m_CycleTime : remaining;
        const float slice = std::min(remaining, std::max(room, 0.0f));
        m_EmitDebt += m_Rate * slice;
        const float whole = std::floor(m_EmitDebt);
        m_EmitDebt -= whole;
        Emit(static_cast<int>(whole));
        m_CycleTime += slice;
        remaining -= slice;
        if (m_Duration > 0.0f && m_CycleTime >= m_Duration) {
            if (m_Looping) {
                m_CycleTime = 0.0f;
                Emit(m_Burst);
            } else {
                m_Emitting = false;
            }
        }
    }
    UpdateWantsStep();
}

namespace {

// Depth first in hierarchy order, active objects only. Stepping an emitter touches nothing but
// that emitter, so the tree can be walked while stepping.
void StepEmitters(GameObject& object, float dt) {
    if (!object.ActiveSelf() || object.SteppedInSubtree(SteppedKind::ParticleEmitter) == 0) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (auto* emitter = GameObject::CastComponent<ParticleEmitter>(object.ComponentAt(i))) emitter->Step(dt);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) StepEmitters(object.Child(i), dt);
}

} // namespace

void ParticleEmitter::UpdateAll(GameObject& root, float dt) { StepEmitters(root, dt); }

} // namespace Vedevuz

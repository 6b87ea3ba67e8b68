// Particle emitters: determinism by seed, emission by rate and burst, stop state, limits.
#include "engine/fx/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Sets up an emitter with predictable totals: 5 in the burst, then 20 a second for 0.5 s, which is
// 10 more. The object owns the emitter, so the reference must not be used after the object is
// gone.
ParticleEmitter& MakeEmitter(GameObject& object, std::uint64_t seed) {
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.SetSeed(seed);
    emitter.SetEmissionRate(20.0f);
    emitter.SetBurstCount(5);
    emitter.SetDuration(0.5f);
    // Lifetime, speed and size are ranges, which is where the seed makes a difference.
    emitter.SetLifetime({0.5f, 1.0f});
    emitter.SetStartSpeed({1.0f, 3.0f});
    emitter.SetStartSize({0.1f, 0.3f});
    emitter.SetGravity({0.0f, -9.8f});
    emitter.SetRadius(0.2f);
    return emitter;
}

// Compares floats exactly, since the same seed and the same steps must repeat the same arithmetic.
// The size check comes first so that the index is valid for both lists.
bool SameParticles(const ParticleEmitter& a, const ParticleEmitter& b) {
    if (a.Particles().size() != b.Particles().size()) return false;
    for (std::size_t i = 0; i < a.Particles().size(); ++i) {
        const Particle& p = a.Particles()[i];
        const Particle& q = b.Particles()[i];
        if (!(p.Position == q.Position) || !(p.Velocity == q.Velocity) || p.Size != q.Size || p.Lifetime != q.Lifetime) return false;
    }
    return true;
}

TEST(ParticleEmitterTest, SameSeedSameParticlesOtherSeedOthers) {
    GameObject a("A"), b("B"), c("C");
    ParticleEmitter& first = MakeEmitter(a, 7);
    ParticleEmitter& second = MakeEmitter(b, 7);
    ParticleEmitter& third = MakeEmitter(c, 8);
    // Equal step lengths matter here: the three emitters differ in seed and in nothing else that
    // is set.
    for (int i = 0; i < 10; ++i) {
        first.Step(0.05f);
        second.Step(0.05f);
        third.Step(0.05f);
    }
    // Two empty lists would count as the same, so there must be particles before the comparison
    // means something.
    ASSERT_FALSE(first.Particles().empty());
    EXPECT_TRUE(SameParticles(first, second));
    EXPECT_FALSE(SameParticles(first, third));

    // Replaying reseeds: the same emitter gives the same first burst again.
    GameObject d("D");
    ParticleEmitter& replay = MakeEmitter(d, 7);
    // With play on awake off, the explicit Play below is what starts the emitter.
    replay.SetPlayOnAwake(false);
    replay.Play();
    // A copy is needed because Clear empties the emitter's list. The burst is there right after
    // Play, without a step.
    const std::vector<Particle> burst = replay.Particles();
    replay.Clear();
    replay.Play();
    ASSERT_EQ(replay.Particles().size(), burst.size());
    EXPECT_EQ(replay.Particles()[0].Velocity, burst[0].Velocity);
}

TEST(ParticleEmitterTest, BurstThenRateWithinTheDurationThenStopped) {
    GameObject object("P_Burger_Complete");
    ParticleEmitter& emitter = MakeEmitter(object, 1);
    // A fixed lifetime of 1 s makes the counts below exact.
    emitter.SetLifetime({1.0f, 1.0f});
    EXPECT_FALSE(emitter.IsStopped()) << "about to play on awake";
    // A step of no length still starts the emitter and lets out the burst, but adds nothing by
    // rate.
    emitter.Step(0.0f);
    EXPECT_EQ(emitter.Particles().size(), 5u) << "the burst";
    // 0.25 s at 20 a second adds 5.
    emitter.Step(0.25f);
    EXPECT_EQ(emitter.Particles().size(), 10u);
    emitter.Step(0.5f); // only 0.25 s of it lies within the duration
    EXPECT_EQ(emitter.Particles().size(), 15u);
    // Emission has ended but particles remain, so the emitter is alive and not yet stopped.
    EXPECT_FALSE(emitter.IsEmitting());
    EXPECT_TRUE(emitter.IsAlive());
    EXPECT_FALSE(emitter.IsStopped());
    emitter.Step(0.3f); // the burst, 1.05 s old, is gone; the rate particles live on
    EXPECT_EQ(emitter.Particles().size(), 10u);
    // Time is now 2.05 s; the last particles were born by 0.5 s and ended by 1.5 s.
    emitter.Step(1.0f);
    EXPECT_TRUE(emitter.Particles().empty());
    EXPECT_TRUE(emitter.IsStopped());
}

TEST(ParticleEmitterTest, StopLetsParticlesFinishAndClearRemovesThem) {
    GameObject object("P_Exhaust");
    ParticleEmitter& emitter = MakeEmitter(object, 3);
    emitter.SetLooping(true);
    // Twice the 0.5 s duration, which would have ended an emitter that does not loop.
    emitter.Step(1.0f);
    EXPECT_TRUE(emitter.IsEmitting()) << "looping keeps emitting";
    const std::size_t alive = emitter.Particles().size();
    ASSERT_GT(alive, 0u);
    // Stop ends emission and leaves living particles to run out, so the count can fall but not
    // rise.
    emitter.Stop();
    EXPECT_TRUE(emitter.IsAlive());
    emitter.Step(0.1f);
    EXPECT_LE(emitter.Particles().size(), alive);
    // Two seconds is longer than the longest lifetime of 1 s, so nothing can be left.
    emitter.Step(2.0f);
    EXPECT_TRUE(emitter.IsStopped());
    emitter.Play();
    EXPECT_FALSE(emitter.IsStopped());
    // Clear leaves nothing alive or emitting, even directly after Play on a looping emitter.
    emitter.Clear();
    EXPECT_TRUE(emitter.IsStopped());
}

TEST(ParticleEmitterTest, MotionColourSizeAndLimit) {
    GameObject object("P_Crazy_emoji");
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.SetPlayOnAwake(false);
    // Direction 0 with no spread sends the particles straight along x.
    emitter.SetDirection(0.0f);
    emitter.SetSpread(0.0f);
    emitter.SetStartSpeed({2.0f, 2.0f});
    emitter.SetGravity({0.0f, -1.0f});
    emitter.SetLifetime({2.0f, 2.0f});
    emitter.SetStartColor({1.0f, 1.0f, 1.0f, 1.0f});
    emitter.SetEndColor({1.0f, 0.0f, 1.0f, 0.0f});
    emitter.SetStartSize({1.0f, 1.0f});
    emitter.SetEndSizeFactor(0.0f);
    emitter.SetMaxParticles(3);
    // Emit works without Play, and the limit of 3 cuts the 10 asked for.
    emitter.Emit(10);
    ASSERT_EQ(emitter.Particles().size(), 3u);
    emitter.Step(1.0f);
    EXPECT_TRUE(emitter.IsStopped() == false);
    const Particle& p = emitter.Particles()[0];
    EXPECT_NEAR(p.Position.x, 2.0f, 1e-5f);
    // Gravity changes the velocity before the position moves: y speed becomes -1, then 1 s of it
    // gives -1. The exact parabola would give -0.5, so swapping the two updates breaks this.
    EXPECT_NEAR(p.Position.y, -1.0f, 1e-5f);
    // At 1 s of a 2 s life the colour is halfway, so green and alpha are 0.5; the size is halfway
    // from 1 to 0.
    EXPECT_EQ(emitter.ParticleColor(p), (Color{1.0f, 0.5f, 1.0f, 0.5f}));
    EXPECT_FLOAT_EQ(emitter.ParticleSize(p), 0.5f);

    // Copies keep the settings, not the particles.
    const auto copy = emitter.Clone();
    // Clone returns a base class pointer, so the cast is needed to reach the emitter's own
    // methods.
    EXPECT_TRUE(static_cast<const ParticleEmitter&>(*copy).Particles().empty());
    EXPECT_EQ(static_cast<const ParticleEmitter&>(*copy).MaxParticles(), 3);
}

} // namespace
} // namespace Vedevuz

// Particle copies of the kitchen: a parked copy (or one prepared ahead) played again plays exactly
// as a new clone of its template, from the same place in its parent's children.
#include "engine/fx/ParticleEmitter.h"
#include "game/kitchen/KitchenParticles.h"

#include <gtest/gtest.h>

#include <vector>

namespace Vedevuz {
namespace {

constexpr const char* kTemplate = "P_Test";

// An owner with an inactive particle template (an emitter on it and one on a child) and one
// other child that is not an effect.
class KitchenParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& effect = m_Owner.AddChild(kTemplate);
        effect.SetActive(false);
        Configure(effect.AddComponent<ParticleEmitter>(), 7);
        Configure(effect.AddChild("Sparks").AddComponent<ParticleEmitter>(), 11);
        m_Owner.AddChild("Cont");
    }
    static void Configure(ParticleEmitter& emitter, std::uint64_t seed) {
        emitter.SetSeed(seed);
        emitter.SetEmissionRate(30.0f);
        emitter.SetBurstCount(4);
        emitter.SetDuration(0.3f);
        emitter.SetLifetime({0.2f, 0.6f});
        emitter.SetStartSpeed({1.0f, 3.0f});
        emitter.SetRadius(0.2f);
        emitter.SetGravity({0.0f, -9.8f});
    }
    // The particles of every emitter of the copy after steps of 1/60 s.
    std::vector<Particle> Run(GameObject& copy, int steps) {
        for (int i = 0; i < steps; ++i) ParticleEmitter::UpdateAll(m_Owner, 1.0f / 60.0f);
        std::vector<ParticleEmitter*> emitters;
        copy.GetComponentsInChildren(emitters);
        std::vector<Particle> particles;
        for (const ParticleEmitter* emitter : emitters)
            particles.insert(particles.end(), emitter->Particles().begin(), emitter->Particles().end());
        return particles;
    }
    static void ExpectSame(const std::vector<Particle>& a, const std::vector<Particle>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a[i].Position, b[i].Position);
            EXPECT_EQ(a[i].Velocity, b[i].Velocity);
            EXPECT_EQ(a[i].Age, b[i].Age);
            EXPECT_EQ(a[i].Lifetime, b[i].Lifetime);
            EXPECT_EQ(a[i].Size, b[i].Size);
        }
    }

    GameObject m_Owner{"Plate"};
};

TEST_F(KitchenParticlesTest, AParkedOrPlayingCopyReplaysAsANewClone) {
    // A copy parked after its effect ended, one still playing with live particles, and one
    // prepared ahead that never played.
    struct Case {
        const char* What;
        bool Prepared;
        int FirstSteps;
    };
    const Case cases[] = {{"parked when finished", false, 120}, {"replayed while playing", false, 9}, {"prepared ahead", true, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const Vector3 first{1.0f, 2.0f, 0.0f};
        const Vector3 second{-3.0f, 0.5f, 0.0f};
        GameObject* copy = c.Prepared ? KitchenParticles::Prepare(m_Owner, kTemplate, m_Owner)
                                      : KitchenParticles::Instantiate(m_Owner, kTemplate, m_Owner, first);
        ASSERT_NE(copy, nullptr);
        if (c.Prepared) {
            EXPECT_FALSE(copy->ActiveSelf());
        }
        Run(*copy, c.FirstSteps);
        if (c.Prepared) {
            EXPECT_TRUE(Run(*copy, 0).empty()) << "a prepared copy waits, parked";
        }
        if (KitchenParticles::Finished(*copy)) {
            KitchenParticles::Park(copy);
            EXPECT_FALSE(copy->ActiveSelf());
        } else {
            ASSERT_FALSE(Run(*copy, 0).empty());
        }
        // Something joins the parent after the copy: a new clone would come after it.
        m_Owner.AddChild("Later");

        GameObject* replayed = KitchenParticles::Replay(copy, m_Owner, kTemplate, m_Owner, second);
        EXPECT_EQ(replayed, copy);
        ASSERT_EQ(&m_Owner.Child(m_Owner.ChildCount() - 1), replayed);
        EXPECT_TRUE(replayed->ActiveSelf());
        EXPECT_EQ(replayed->WorldPosition(), second);
        const std::vector<Particle> again = Run(*replayed, 12);

        GameObject* fresh = KitchenParticles::Instantiate(m_Owner, kTemplate, m_Owner, second);
        ASSERT_NE(fresh, nullptr);
        KitchenParticles::Park(replayed);
        ExpectSame(again, Run(*fresh, 12));

        KitchenParticles::Destroy(fresh);
        KitchenParticles::Destroy(replayed);
        m_Owner.DestroyChild(*m_Owner.FindChild("Later"));
        ASSERT_EQ(m_Owner.ChildCount(), 2u);
    }
}

TEST_F(KitchenParticlesTest, ACopyThatIsNotTheParentsChildIsClonedAnew) {
    GameObject elsewhere("Elsewhere");
    GameObject* stranger = KitchenParticles::Instantiate(m_Owner, kTemplate, elsewhere, {});
    ASSERT_NE(stranger, nullptr);
    GameObject* copy = KitchenParticles::Replay(stranger, m_Owner, kTemplate, m_Owner, {});
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, stranger);
    EXPECT_EQ(copy->Parent(), &m_Owner);
    EXPECT_EQ(stranger->Parent(), &elsewhere);
    EXPECT_EQ(KitchenParticles::Replay(nullptr, m_Owner, "P_Missing", m_Owner, {}), nullptr);
}

TEST_F(KitchenParticlesTest, NothingIsPreparedForAMissingTemplate) {
    EXPECT_EQ(KitchenParticles::Prepare(m_Owner, "P_Missing", m_Owner), nullptr);
    EXPECT_EQ(m_Owner.ChildCount(), 2u);
}

} // namespace
} // namespace Vedevuz

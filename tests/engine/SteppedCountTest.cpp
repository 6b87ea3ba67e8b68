// The per-subtree counts of stepped components (tweens, clip animations, particle emitters) that
// have work now: kept right through every change of the tree and of the components' states,
// and the per-frame walks that leave out the subtrees counted empty still step everything that
// lies elsewhere or starts again.
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/objects/GameObject.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace Vedevuz {
namespace {

using Counts = std::array<std::uint32_t, kSteppedKinds>;

Counts CountsOf(const GameObject& object) {
    return {object.SteppedInSubtree(SteppedKind::Tween), object.SteppedInSubtree(SteppedKind::ClipAnimation),
            object.SteppedInSubtree(SteppedKind::ParticleEmitter)};
}

// Counts by walking the subtree: what the kept counts must always equal.
Counts Walked(const GameObject& object) {
    Counts counts{};
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const SteppedKind kind = object.ComponentAt(i).Stepped();
        if (kind != SteppedKind::None && object.ComponentAt(i).WantsStep()) ++counts[static_cast<std::size_t>(kind)];
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const Counts below = Walked(object.Child(i));
        for (std::size_t k = 0; k < kSteppedKinds; ++k) counts[k] += below[k];
    }
    return counts;
}

// Every object of the tree holds the counts of its own subtree.
void ExpectCountsRight(const GameObject& object) {
    EXPECT_EQ(CountsOf(object), Walked(object)) << object.HierarchyPath();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) ExpectCountsRight(object.Child(i));
}

// A small tree: Root/{Forms/{Menu/Button, Board}, Kitchen/{Plate, Belt}} with a tween on the
// button, a clip on the board and an emitter on the plate.
struct Tree {
    GameObject root{"Root"};
    GameObject& forms = root.AddChild("Forms");
    GameObject& menu = forms.AddChild("Menu");
    GameObject& button = menu.AddChild("Button");
    GameObject& board = forms.AddChild("Board");
    GameObject& kitchen = root.AddChild("Kitchen");
    GameObject& plate = kitchen.AddChild("Plate");
    GameObject& belt = kitchen.AddChild("Belt");
    Tree() {
        button.AddComponent<Tween>();
        board.AddComponent<LegacyAnimation>();
        plate.AddComponent<ParticleEmitter>();
    }
};

TEST(SteppedCountTest, EveryChangeOfTheTreeKeepsTheCountsOfEverySubtree) {
    struct Case {
        const char* Name;
        std::function<void(Tree&)> Change;
        Counts RootAfter; // tweens, clips, emitters
    };
    const Case cases[] = {
        {"the tree as built", [](Tree&) {}, {1, 1, 1}},
        {"a second tween added", [](Tree& t) { t.belt.AddComponent<Tween>(); }, {2, 1, 1}},
        {"a plain component adds nothing", [](Tree& t) { t.belt.AddComponent<Behaviour>(); }, {1, 1, 1}},
        {"a tween removed", [](Tree& t) { EXPECT_TRUE(t.button.RemoveComponent(t.button.ComponentAt(0))); }, {0, 1, 1}},
        {"a subtree moved under another", [](Tree& t) { t.menu.SetParent(t.plate); }, {1, 1, 1}},
        {"a subtree detached", [](Tree& t) { auto owned = t.forms.DetachChild(t.menu); }, {0, 1, 1}},
        {"a detached subtree adopted elsewhere", [](Tree& t) { t.belt.AdoptChild(t.forms.DetachChild(t.menu)); }, {1, 1, 1}},
        {"a subtree destroyed", [](Tree& t) { t.root.DestroyChild(t.kitchen); }, {1, 1, 0}},
        {"a clone adopted", [](Tree& t) { t.belt.AdoptChild(t.forms.Clone()); }, {2, 2, 1}},
        {"an emitter's copy adopted", [](Tree& t) { t.belt.AdoptChild(t.plate.Clone()); }, {1, 1, 2}},
        {"components added under a detached object, then adopted",
         [](Tree& t) {
             auto loose = std::make_unique<GameObject>("Loose");
             loose->AddChild("Inner").AddComponent<ParticleEmitter>();
             loose->AddComponent<LegacyAnimation>();
             t.plate.AdoptChild(std::move(loose));
         },
         {1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Tree tree;
        c.Change(tree);
        EXPECT_EQ(CountsOf(tree.root), c.RootAfter);
        ExpectCountsRight(tree.root);
    }
}

TEST(SteppedCountTest, TheWalksStillStepWhatLiesBesideOrBelowEmptySubtrees) {
    Tree tree;
    // A tween and an emitter put under objects that held nothing stepped before.
    GameObject& deep = tree.belt.AddChild("Deep");
    Tween& tween = deep.AddComponent<Tween>();
    tween.SetProperty(TweenProperty::LocalPosition);
    tween.SetTo({10.0f, 0.0f, 0.0f, 0.0f});
    tween.SetDuration(1.0f);
    tween.SetEase(Ease::Linear);
    tween.Play();
    ParticleEmitter& emitter = tree.belt.AddComponent<ParticleEmitter>();
    emitter.SetEmissionRate(10.0f);
    emitter.SetBurstCount(0);
    emitter.SetMaxParticles(100);
    emitter.SetDuration(0.0f);
    emitter.SetLooping(true);
    emitter.SetLifetime({5.0f, 5.0f});
    emitter.Play();
    TweenSystem::Update(tree.root, 0.5f, 0.5f);
    ParticleEmitter::UpdateAll(tree.root, 0.5f);
    EXPECT_FLOAT_EQ(deep.LocalTransform().LocalPosition.x, 5.0f);
    EXPECT_EQ(emitter.Particles().size(), 5u);
    // Moved under the menu, it goes on from there.
    deep.SetParent(tree.menu);
    TweenSystem::Update(tree.root, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(deep.LocalTransform().LocalPosition.x, 7.5f);
    // An inactive subtree still counts, but is not stepped. (The button's tween, never played,
    // left the count at the first update.)
    tree.menu.SetActive(false);
    TweenSystem::Update(tree.root, 0.25f, 0.25f);
    EXPECT_FLOAT_EQ(deep.LocalTransform().LocalPosition.x, 7.5f);
    EXPECT_EQ(tree.root.SteppedInSubtree(SteppedKind::Tween), 1u);
    ExpectCountsRight(tree.root);
}

Tween& LinearTween(GameObject& object, float toX, float duration) {
    Tween& tween = object.AddComponent<Tween>();
    tween.SetProperty(TweenProperty::LocalPosition);
    tween.SetTo({toX, 0.0f, 0.0f, 0.0f});
    tween.SetDuration(duration);
    tween.SetEase(Ease::Linear);
    return tween;
}

TEST(SteppedCountTest, TheCountsFollowWhatMovesAndWhatStartsAgainIsSteppedAgain) {
    Tree tree;
    Tween& tween = LinearTween(tree.belt, 10.0f, 1.0f);
    ParticleEmitter& emitter = *tree.plate.GetComponent<ParticleEmitter>();
    emitter.SetPlayOnAwake(false);
    emitter.SetBurstCount(3);
    emitter.SetDuration(0.0f);
    emitter.SetLooping(false);
    emitter.SetLifetime({1.0f, 1.0f});
    const auto step = [&](float dt) {
        TweenSystem::Update(tree.root, dt, dt);
        ParticleEmitter::UpdateAll(tree.root, dt);
        ExpectCountsRight(tree.root);
    };
    // The first update asks every new tween and emitter whether it plays by itself: none does.
    step(0.1f);
    EXPECT_EQ(tree.root.SteppedInSubtree(SteppedKind::Tween), 0u);
    EXPECT_EQ(tree.root.SteppedInSubtree(SteppedKind::ParticleEmitter), 0u);

    struct Case {
        const char* Name;
        std::function<void()> Change;
        float Dt;
        float BeltX;            // where the tween has put the belt after the step
        std::size_t Particles;  // the emitter's live particles after the step
        std::uint32_t Tweens, Emitters; // the root's counts after the step
    };
    const Case cases[] = {
        {"played: counted and advanced", [&] { tween.Play(); }, 0.5f, 5.0f, 0, 1, 0},
        {"paused: left out, stays", [&] { tween.Pause(); }, 0.5f, 5.0f, 0, 0, 0},
        {"resumed: counted again, goes on", [&] { tween.Play(); }, 0.25f, 7.5f, 0, 1, 0},
        {"completed: left out", [] {}, 0.5f, 10.0f, 0, 0, 0},
        {"rewound and played: from the start again", [&] { tween.Restart(); }, 0.5f, 5.0f, 0, 1, 0},
        {"the emitter's burst: counted while its particles live", [&] { emitter.Play(); }, 0.5f, 10.0f, 3, 0, 1},
        {"its particles gone: left out", [] {}, 0.75f, 10.0f, 0, 0, 0},
        {"played again: a new burst", [&] { emitter.Play(); }, 0.5f, 10.0f, 3, 0, 1},
        {"cleared: left out at once", [&] { emitter.Clear(); }, 0.1f, 10.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change();
        step(c.Dt);
        EXPECT_FLOAT_EQ(tree.belt.LocalTransform().LocalPosition.x, c.BeltX);
        EXPECT_EQ(emitter.Particles().size(), c.Particles);
        EXPECT_EQ(tree.root.SteppedInSubtree(SteppedKind::Tween), c.Tweens);
        EXPECT_EQ(tree.root.SteppedInSubtree(SteppedKind::ParticleEmitter), c.Emitters);
    }
}

TEST(SteppedCountTest, ATweenPlayedByAnotherTweensStartAdvancesInTheSameUpdate) {
    // The first tween plays by itself at the first update, and its start plays the second,
    // which was left out of the walk until then: both advance in that update.
    Tree tree;
    Tween& second = LinearTween(tree.belt, 10.0f, 1.0f);
    TweenSystem::Update(tree.root, 0.1f, 0.1f);
    ASSERT_EQ(tree.belt.SteppedInSubtree(SteppedKind::Tween), 0u);
    Tween& first = LinearTween(tree.menu, 10.0f, 1.0f);
    first.SetPlayOnStart(true);
    first.SetOnStart([&] { second.Play(); });
    TweenSystem::Update(tree.root, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(tree.menu.LocalTransform().LocalPosition.x, 5.0f);
    EXPECT_FLOAT_EQ(tree.belt.LocalTransform().LocalPosition.x, 5.0f);
}

} // namespace
} // namespace Vedevuz

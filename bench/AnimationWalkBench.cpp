// The per-frame steps of tweens and particle emitters over a tree that holds many of them at
// rest (ended tweens, tweens waiting to be played, quiet emitters) and a few that move, as the
// forms and the kitchen do between their animations. The cost of a frame follows the moving
// few, not the number of resting objects (the argument): what still grows is the look at each
// child of an object the walk enters (here the root's forms), not the components at rest.
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/objects/GameObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Vedevuz;

Tween& AddTween(GameObject& object, bool loopsForever) {
    Tween& tween = object.AddComponent<Tween>();
    tween.SetProperty(TweenProperty::LocalPosition);
    tween.SetTo({100.0f, 0.0f, 0.0f, 0.0f});
    tween.SetDuration(1.0f);
    if (loopsForever) tween.SetLoop(TweenLoop::PingPong, -1);
    return tween;
}

void BM_AnimationStepsOverARestingTree(benchmark::State& state) {
    constexpr int kMoving = 8;
    const auto resting = static_cast<int>(state.range(0));
    GameObject root("Root");
    // Forms of ten objects each: one tween that already ended and one waiting to be played
    // per object, one quiet emitter per form.
    for (int form = 0; form < resting / 10; ++form) {
        GameObject& panel = root.AddChild("Form" + std::to_string(form));
        ParticleEmitter& emitter = panel.AddComponent<ParticleEmitter>();
        emitter.SetPlayOnAwake(false);
        for (int i = 0; i < 10; ++i) {
            GameObject& object = panel.AddChild("Item" + std::to_string(i));
            AddTween(object, false).Complete();
            AddTween(object, false);
        }
    }
    GameObject& moving = root.AddChild("Moving");
    for (int i = 0; i < kMoving; ++i) AddTween(moving.AddChild("Mover" + std::to_string(i)), true).Play();
    // The first update asks every tween and emitter whether it plays by itself.
    TweenSystem::Update(root, 0.0f, 0.0f);
    ParticleEmitter::UpdateAll(root, 0.0f);

    TweenUpdateBuffers buffers;
    for (auto _ : state) {
        TweenSystem::Update(root, 1.0f / 60.0f, 1.0f / 60.0f, buffers);
        ParticleEmitter::UpdateAll(root, 1.0f / 60.0f);
    }
    if (root.SteppedInSubtree(SteppedKind::Tween) != kMoving) state.SkipWithError("the moving tweens are not the ones stepped");
    state.counters["stepped_tweens"] = static_cast<double>(root.SteppedInSubtree(SteppedKind::Tween));
    state.counters["objects_at_rest"] = static_cast<double>(resting);
}
BENCHMARK(BM_AnimationStepsOverARestingTree)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

// Tween control by id over objects and subtrees, and the per-frame update.
#include "engine/anim/TweenSystem.h"

namespace Vedevuz {

namespace {

void CollectTweens(const GameObject& object, bool includeChildren, bool includeInactive, std::vector<Tween*>& out) {
    object.GetComponents(out);
    if (!includeChildren) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        if (!includeInactive && !child.ActiveSelf()) continue;
        CollectTweens(child, true, includeInactive, out);
    }
}

// Applies action to every tween with the id; the list is taken first and each tween is checked
// alive before use, since callbacks run by one may destroy others.
// Only the tweens with the id are gathered, in the order CollectTweens gives (inactive objects
// included), so that a control by id makes one list, and none when no tween has the id.
void CollectWithId(const GameObject& object, std::string_view id, bool includeChildren,
                   std::vector<std::pair<Tween*, std::weak_ptr<const char>>>& out) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (Tween* tween = GameObject::CastComponent<Tween>(object.ComponentAt(i)); tween != nullptr && tween->Id() == id)
            out.emplace_back(tween, tween->LifeToken());
    if (!includeChildren) return;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectWithId(object.Child(i), id, true, out);
}

template <class Action>
int ForEachWithId(const GameObject& object, std::string_view id, bool includeChildren, Action action) {
    std::vector<std::pair<Tween*, std::weak_ptr<const char>>> matching;
    CollectWithId(object, id, includeChildren, matching);
    for (auto& [tween, life] : matching)
        if (!life.expired()) action(*tween);
    return static_cast<int>(matching.size());
}

void CollectActive(GameObject& object, TweenUpdateBuffers& buffers) {
    if (!object.ActiveSelf() || object.SteppedInSubtree(SteppedKind::Tween) == 0) return;
    buffers.Own.clear();
    object.GetComponents(buffers.Own);
    for (Tween* tween : buffers.Own) buffers.Tweens.emplace_back(tween, tween->LifeToken());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectActive(object.Child(i), buffers);
}

} // namespace

std::vector<Tween*> TweenSystem::GetTweens(const GameObject& object, bool includeChildren, bool includeInactive) {
    std::vector<Tween*> tweens;
    CollectTweens(object, includeChildren, includeInactive, tweens);
    return tweens;
}

Tween* TweenSystem::Find(const GameObject& object, std::string_view id, bool includeChildren) {
    for (Tween* tween : GetTweens(object, includeChildren))
        if (tween->Id() == id) return tween;
    return nullptr;
}

int TweenSystem::Play(const GameObject& object, std::string_view id, bool includeChildren) {
    return ForEachWithId(object, id, includeChildren, [](Tween& t) { t.Play(); });
}

int TweenSystem::Restart(const GameObject& object, std::string_view id, bool includeChildren) {
    return ForEachWithId(object, id, includeChildren, [](Tween& t) { t.Restart(); });
}

int TweenSystem::Pause(const GameObject& object, std::string_view id, bool includeChildren) {
    return ForEachWithId(object, id, includeChildren, [](Tween& t) { t.Pause(); });
}

int TweenSystem::Rewind(const GameObject& object, std::string_view id, bool includeChildren) {
    return ForEachWithId(object, id, includeChildren, [](Tween& t) { t.Rewind(); });
}

int TweenSystem::SetTimeScale(const GameObject& object, std::string_view id, float scale, bool includeChildren) {
    return ForEachWithId(object, id, includeChildren, [scale](Tween& t) { t.SetTimeScale(scale); });
}

bool TweenSystem::IsPlaying(const GameObject& object, std::string_view id, bool includeChildren) {
    for (Tween* tween : GetTweens(object, includeChildren))
        if (tween->Id() == id && tween->IsPlaying()) return true;
    return false;
}

void TweenSystem::PauseAll(const GameObject& object, bool includeChildren) {
    for (Tween* tween : GetTweens(object, includeChildren)) tween->Pause();
}

void TweenSystem::RewindAll(const GameObject& object, bool includeChildren) {
    std::vector<std::pair<Tween*, std::weak_ptr<const char>>> tweens;
    for (Tween* tween : GetTweens(object, includeChildren)) tweens.emplace_back(tween, tween->LifeToken());
    for (auto& [tween, life] : tweens)
        if (!life.expired()) tween->Rewind();
}

void TweenSystem::Update(GameObject& root, float dt, float unscaledDt) {
    TweenUpdateBuffers buffers;
    Update(root, dt, unscaledDt, buffers);
}

void TweenSystem::Update(GameObject& root, float dt, float unscaledDt, TweenUpdateBuffers& buffers) {
    auto& tweens = buffers.Tweens;
    tweens.clear();
    CollectActive(root, buffers);
    for (auto& [tween, life] : tweens)
        if (!life.expired() && tween->Owner().ActiveInHierarchy()) tween->StartIfNeeded();
    // The walk follows the tweens that want a step, and the starts above (and their callbacks)
    // may have played others: they are gathered again, so that every tween playing now advances.
    tweens.clear();
    CollectActive(root, buffers);
    // Only tweens playing now advance: those that callbacks start during the steps below begin
    // at the next update, wherever they stand in the tree.
    auto& playing = buffers.Playing;
    playing.clear();
    for (auto& [tween, life] : tweens) playing.push_back(!life.expired() && tween->IsPlaying() ? 1 : 0);
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        auto& [tween, life] = tweens[i];
        if (playing[i] != 0 && !life.expired() && tween->Owner().ActiveInHierarchy()) tween->Step(dt, unscaledDt);
    }
    // The weak references go now: the buffers hold nothing between updates.
    tweens.clear();
}

} // namespace Vedevuz

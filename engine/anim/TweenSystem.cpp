// Tween control by id over objects and subtrees, and the per-frame update.
#include "engine/anim/TweenSystem.h"

#include "engine/anim/TweenRefList.h"

namespace Vedevuz {

namespace {

// Calls visit on each tween of the object (and of its subtree when includeChildren; under
// inactive objects only when includeInactive), depth first in hierarchy order, until visit
// returns true. Returns whether one did.
template <class Visit>
bool WalkTweens(const GameObject& object, bool includeChildren, bool includeInactive, Visit& visit) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (Tween* tween = GameObject::CastComponent<Tween>(object.ComponentAt(i)); tween != nullptr && visit(*tween))
            return true;
    if (!includeChildren) return false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = object.Child(i);
        if (!includeInactive && !child.ActiveSelf()) continue;
        if (WalkTweens(child, true, includeInactive, visit)) return true;
    }
    return false;
}

// The tweens there (inactive objects included), listed before acting on them.
void ListTweens(const GameObject& object, bool includeChildren, TweenRefList& out) {
    auto add = [&out](Tween& tween) {
        out.Add(tween);
        return false;
    };
    WalkTweens(object, includeChildren, true, add);
}

// Applies action to every tween with the id; the list is taken first and each tween is checked
// alive before use, since callbacks run by one may destroy others.
template <class Action>
int ForEachWithId(const GameObject& object, std::string_view id, bool includeChildren, Action action) {
    TweenRefList matching;
    auto add = [&matching, id](Tween& tween) {
        if (tween.Id() == id) matching.Add(tween);
        return false;
    };
    WalkTweens(object, includeChildren, true, add);
    matching.ForEachAlive(action);
    return static_cast<int>(matching.Size());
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
    auto add = [&tweens](Tween& tween) {
        tweens.push_back(&tween);
        return false;
    };
    WalkTweens(object, includeChildren, includeInactive, add);
    return tweens;
}

Tween* TweenSystem::Find(const GameObject& object, std::string_view id, bool includeChildren) {
    Tween* found = nullptr;
    auto match = [&found, id](Tween& tween) {
        if (tween.Id() != id) return false;
        found = &tween;
        return true;
    };
    WalkTweens(object, includeChildren, true, match);
    return found;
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
    auto playing = [id](Tween& tween) { return tween.Id() == id && tween.IsPlaying(); };
    return WalkTweens(object, includeChildren, true, playing);
}

void TweenSystem::PauseAll(const GameObject& object, bool includeChildren) {
    TweenRefList tweens;
    ListTweens(object, includeChildren, tweens);
    tweens.ForEachAlive([](Tween& t) { t.Pause(); });
}

void TweenSystem::RewindAll(const GameObject& object, bool includeChildren) {
    TweenRefList tweens;
    ListTweens(object, includeChildren, tweens);
    tweens.ForEachAlive([](Tween& t) { t.Rewind(); });
}

void TweenSystem::List(const GameObject& object, bool includeChildren, TweenRefList& out) {
    ListTweens(object, includeChildren, out);
}

void TweenSystem::Update(GameObject& root, float dt, float unscaledDt) {
    // Temporary buffers are built on each call; the other overload lets a caller reuse its own.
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

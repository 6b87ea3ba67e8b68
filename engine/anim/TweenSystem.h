// Tween control over an object or its subtree by id, and the per-frame stepping. No state of
// its own: everything lives in the Tween components.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/anim/TweenRefList.h"
#include "engine/objects/GameObject.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Vedevuz {

// Working lists of TweenSystem::Update, kept by a caller that updates every frame so that the
// lists keep their capacity and a steady frame allocates nothing. Holds nothing between updates.
struct TweenUpdateBuffers {
    std::vector<std::pair<Tween*, std::weak_ptr<const char>>> Tweens;
    std::vector<char> Playing;
    std::vector<Tween*> Own;
};

class TweenSystem {
public:
    // The tweens of the object (and of its descendants when includeChildren), in hierarchy
    // order, depth first; descendants under inactive objects only when includeInactive.
    static std::vector<Tween*> GetTweens(const GameObject& object, bool includeChildren, bool includeInactive = true);
    // The first such tween with the id, or null.
    static Tween* Find(const GameObject& object, std::string_view id, bool includeChildren = false);

    // Each acts on every tween with the id on the object (and in its subtree when
    // includeChildren, inactive ones included) and returns how many it found.
    static int Play(const GameObject& object, std::string_view id, bool includeChildren = false);
    static int PlayForward(const GameObject& object, std::string_view id, bool includeChildren = false) {
        return Play(object, id, includeChildren);
    }
    static int Restart(const GameObject& object, std::string_view id, bool includeChildren = false);
    static int Pause(const GameObject& object, std::string_view id, bool includeChildren = false);
    static int Rewind(const GameObject& object, std::string_view id, bool includeChildren = false);
    static int SetTimeScale(const GameObject& object, std::string_view id, float scale, bool includeChildren = false);
    // Whether any tween with the id there is playing.
    static bool IsPlaying(const GameObject& object, std::string_view id, bool includeChildren = false);

    // Every tween, whatever its id.
    static void PauseAll(const GameObject& object, bool includeChildren = true);
    static void RewindAll(const GameObject& object, bool includeChildren = true);
    // Calls action on every tween there (inactive objects included), in the order of
    // GetTweens; the list is taken first and a tween that an earlier call destroyed is skipped.
    // Builds no list on the heap for up to TweenRefList::kInline tweens.
    template <class Action>
    static void ForEachTween(const GameObject& object, bool includeChildren, Action&& action) {
        TweenRefList tweens;
        List(object, includeChildren, tweens);
        tweens.ForEachAlive(action);
    }
    // Adds the tweens there (inactive objects included) to out, in the order of GetTweens.
    static void List(const GameObject& object, bool includeChildren, TweenRefList& out);

    // Steps every tween on an active object under root (root included), in hierarchy order:
    // first starts the play-on-start tweens, then advances the playing ones by dt (or
    // unscaledDt when they ignore the time scale). Tweens created, played or destroyed by
    // callbacks during the steps are safe: those started then begin advancing at the next update.
    static void Update(GameObject& root, float dt, float unscaledDt);
    // The same, working in the caller's buffers (their contents on entry do not matter).
    static void Update(GameObject& root, float dt, float unscaledDt, TweenUpdateBuffers& buffers);
};

} // namespace Vedevuz

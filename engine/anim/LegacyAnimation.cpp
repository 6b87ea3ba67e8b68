// Clip animation: curve sampling, wrap modes and events.
#include "engine/anim/LegacyAnimation.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationEvents.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

std::optional<WrapMode> ParseWrapMode(std::string_view name) {
    if (name == "Once") return WrapMode::Once;
    if (name == "Loop") return WrapMode::Loop;
    if (name == "PingPong") return WrapMode::PingPong;
    if (name == "ClampForever") return WrapMode::ClampForever;
    return std::nullopt;
}

// Finds the first key at or after time and blends from the key before it. With keys 10 at 0 s and
// 20 at 2 s, time 0.5 gives t = 0.25 and the value 12.5. A curve without keys gives zero.
Vector4 AnimationCurve::Evaluate(float time) const {
    if (Keys.empty()) return {};
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        const AnimationKey& high = Keys[i];
        if (time > high.Time) continue;
        const AnimationKey& low = Keys[i - 1];
        const float span = high.Time - low.Time;
        const float t = span <= 0.0f ? 1.0f : (time - low.Time) / span;
        return low.Value + (high.Value - low.Value) * t;
    }
    return Keys.back().Value;
}

std::unique_ptr<Component> LegacyAnimation::Clone() const {
    auto copy = std::make_unique<LegacyAnimation>();
    copy->m_Clips = m_Clips;
    for (AnimationClip& clip : copy->m_Clips)
        for (AnimationEvent& event : clip.Events) event.Bound = nullptr;
    copy->m_DefaultClip = m_DefaultClip;
    copy->m_PlayAutomatically = m_PlayAutomatically;
    return copy;
}

void LegacyAnimation::AddClip(AnimationClip clip) {
    // FireEvents calls events in list order; the stable sort keeps events with equal times in the
    // order they were given.
    std::stable_sort(clip.Events.begin(), clip.Events.end(),
                     [](const AnimationEvent& l, const AnimationEvent& r) { return l.Time < r.Time; });
    if (m_DefaultClip.empty()) m_DefaultClip = clip.Name;
    for (AnimationClip& existing : m_Clips) {
        if (existing.Name == clip.Name) {
            existing = std::move(clip);
            return;
        }
    }
    m_Clips.push_back(std::move(clip));
}

// The pointer goes into m_Clips and is good only until the clip list changes, which is why Step
// works on a copy.
const AnimationClip* LegacyAnimation::GetClip(std::string_view name) const {
    for (const AnimationClip& clip : m_Clips)
        if (clip.Name == name) return &clip;
    return nullptr;
}

bool LegacyAnimation::Play() { return Play(m_DefaultClip); }

bool LegacyAnimation::Play(std::string_view clipName) {
    const AnimationClip* clip = GetClip(clipName);
    if (clip == nullptr) return false;
    m_Current = clip->Name;
    m_Playing = true;
    m_Time = 0.0f;
    // Makes the next Step count from before time 0, so that events at exactly 0 fire. Play itself
    // shows the first values but fires nothing.
    m_FreshStart = true;
    if (HasOwner()) Apply(*clip, 0.0f);
    return true;
}

void LegacyAnimation::Stop() { m_Playing = false; }

void LegacyAnimation::StartIfNeeded() {
    if (m_StartChecked) return;
    // Set whether or not a clip starts: the automatic start gets one chance, and a clip stopped
    // later is not started again by it.
    m_StartChecked = true;
    if (m_PlayAutomatically && !m_Playing) Play();
}

void LegacyAnimation::Apply(const AnimationClip& clip, float time) {
    for (const AnimationCurve& curve : clip.Curves) {
        // The path is looked up on every call, so a descendant may come or go while the clip
        // plays; a missing one is skipped.
        GameObject* target = curve.Path.empty() ? &Owner() : Owner().FindIncludingInactive(curve.Path);
        if (target != nullptr) WriteAnimatedProperty(*target, curve.Property, curve.Evaluate(time));
    }
}

bool LegacyAnimation::FireEvents(const AnimationClip& clip, float from, float to) {
    const std::weak_ptr<const char> life = LifeToken();
    // Copy: an event may replace the clips.
    const std::vector<AnimationEvent> events = clip.Events;
    for (const AnimationEvent& event : events) {
        // The lower bound is exclusive so that no event fires in two successive steps: after a
        // step to 0.5, the step from 0.5 to 1.0 skips an event at 0.5 and fires one at 1.0.
        const bool due = from < 0.0f ? event.Time >= 0.0f && event.Time <= to : event.Time > from && event.Time <= to;
        if (!due) continue;
        GameObject& owner = Owner();
        if (event.Bound) event.Bound();
        // The bound method may have destroyed this animation, and its owner with it, so owner must
        // not be touched before this check.
        if (life.expired()) return false;
        if (const AnimationEvents* receiver = owner.GetComponent<AnimationEvents>()) receiver->Deliver(event.Method);
        if (life.expired()) return false;
    }
    return true;
}

void LegacyAnimation::Step(float dt) {
    if (!m_Playing || !HasOwner()) return;
    const AnimationClip* found = GetClip(m_Current);
    if (found == nullptr) {
        m_Playing = false;
        return;
    }
    const AnimationClip clip = *found; // events may change the clip list
    const float length = clip.Length;
    const float before = m_FreshStart ? -1.0f : m_Time;
    m_FreshStart = false;
    m_Time += dt < 0.0f ? 0.0f : dt;
    const float now = m_Time;

    // A clip without length comes here whatever its wrap mode, because the cycle arithmetic below
    // divides by length.
    if (length <= 0.0f || clip.Wrap == WrapMode::Once || clip.Wrap == WrapMode::ClampForever) {
        const float end = std::min(now, length);
        // Both ends are held to the length. For length 1, a step from 0.9 to 1.15 fires events
        // after 0.9 up to 1.0; under ClampForever the next step has start equal to end and fires
        // none.
        const float start = before < 0.0f ? -1.0f : std::min(before, length);
        if (start < end || start < 0.0f)
            if (!FireEvents(clip, start, end)) return;
        // An event may have stopped the animation or switched to another clip, whose values must
        // not be overwritten by this one.
        if (!m_Playing || m_Current != clip.Name) return;
        Apply(clip, end);
        if (now >= length && clip.Wrap != WrapMode::ClampForever) m_Playing = false;
        return;
    }

    // Loop and PingPong: events of every cycle passed (PingPong: on its forward passes).
    const long long firstCycle = before < 0.0f ? 0 : static_cast<long long>(std::floor(before / length));
    const long long lastCycle = static_cast<long long>(std::floor(now / length));
    // Each cycle passed gets its own range in clip time. For a looping clip of length 1, a step
    // from 0.75 to 2.25 covers 0.75 to 1, then all of cycle 1, then the start of cycle 2 up to
    // 0.25.
    for (long long cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        if (clip.Wrap == WrapMode::PingPong && cycle % 2 == 1) continue;
        const float base = static_cast<float>(cycle) * length;
        const float from = (cycle == firstCycle) ? (before < 0.0f ? -1.0f : before - base) : -1.0f;
        const float to = (cycle == lastCycle) ? now - base : length;
        if (!FireEvents(clip, from, to)) return;
        if (!m_Playing || m_Current != clip.Name) return;
    }
    float local = now - static_cast<float>(lastCycle) * length;
    // Odd cycles run backwards: at 1.25 in a clip of length 1, local goes from 0.25 to 0.75.
    if (clip.Wrap == WrapMode::PingPong && lastCycle % 2 == 1) local = length - local;
    Apply(clip, local);
}

void LegacyAnimation::UpdateAll(GameObject& root, float dt) {
    UpdateBuffers buffers;
    UpdateAll(root, dt, buffers);
}

void LegacyAnimation::UpdateAll(GameObject& root, float dt, UpdateBuffers& buffers) {
    auto& animations = buffers.Animations;
    animations.clear();
    // Depth first in hierarchy order, active objects only, leaving out subtrees without clips.
    auto visit = [&](auto&& self, GameObject& object) -> void {
        if (!object.ActiveSelf() || object.SteppedInSubtree(SteppedKind::ClipAnimation) == 0) return;
        // One list serves the whole recursion; this works because it is used up before the
        // children are visited.
        buffers.Own.clear();
        object.GetComponents(buffers.Own);
        // Everything is collected before anything runs, since events may destroy objects or change
        // the tree. The life token shows later whether the pointer still holds.
        for (LegacyAnimation* animation : buffers.Own) animations.emplace_back(animation, animation->LifeToken());
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i));
    };
    visit(visit, root);
    // Starts come in a pass of their own, so an animation started here already advances by dt in
    // this update. Both passes check again for life and activity, which an earlier animation's
    // events may have ended.
    for (auto& [animation, life] : animations)
        if (!life.expired() && animation->Owner().ActiveInHierarchy()) animation->StartIfNeeded();
    for (auto& [animation, life] : animations)
        if (!life.expired() && animation->Owner().ActiveInHierarchy()) animation->Step(dt);
    // The weak references go now: the buffers hold nothing between updates.
    animations.clear();
}

} // namespace Vedevuz

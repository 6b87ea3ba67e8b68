// Clip animation: named clips of keyframed properties (on the object or a descendant by path)
// with events at given times that name methods. One clip plays at a time.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vedevuz {

struct AnimationKey {
    float Time = 0.0f;
    Vector4 Value;
};

// One property of one object, linear between keys (keys sorted by time), held before the
// first key and after the last.
struct AnimationCurve {
    std::string Path; // "" the animation's own object, else a descendant path
    TweenProperty Property = TweenProperty::LocalPosition;
    std::vector<AnimationKey> Keys;
    Vector4 Evaluate(float time) const;
};

struct AnimationEvent {
    float Time = 0.0f;
    std::string Method;             // method name the layout gives
    std::function<void()> Bound;    // connected by BindMethods
};

// Once: stops at the end (the last values stay). Loop: wraps. PingPong: back and forth.
// ClampForever: holds the last values and keeps "playing".
enum class WrapMode { Once, Loop, PingPong, ClampForever };
std::optional<WrapMode> ParseWrapMode(std::string_view name);

struct AnimationClip {
    std::string Name;
    float Length = 0.0f; // seconds; the last key or event time when built from data
    WrapMode Wrap = WrapMode::Once;
    std::vector<AnimationCurve> Curves;
    std::vector<AnimationEvent> Events; // sorted by time
};

class LegacyAnimation : public Component {
public:
    LegacyAnimation() : Component(SteppedKind::ClipAnimation) {}
    // Copies keep the clips and method names, not the bound methods or the play state.
    std::unique_ptr<Component> Clone() const override;

    // Adds or replaces the clip of that name; the first clip added becomes the default.
    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const std::vector<AnimationClip>& Clips() const { return m_Clips; }
    std::vector<AnimationClip>& MutableClips() { return m_Clips; }
    const std::string& DefaultClip() const { return m_DefaultClip; }
    void SetDefaultClip(std::string name) { m_DefaultClip = std::move(name); }
    // Plays the default clip at the first update that finds the object active.
    bool PlayAutomatically() const { return m_PlayAutomatically; }
    void SetPlayAutomatically(bool value) { m_PlayAutomatically = value; }

    // Starts the clip from its beginning (a playing one restarts); false when there is none.
    bool Play();
    bool Play(std::string_view clipName);
    // Stops where it is; the values stay.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    bool IsPlaying(std::string_view clipName) const { return m_Playing && m_Current == clipName; }
    const std::string& CurrentClip() const { return m_Current; }
    float Time() const { return m_Time; }

    // Advances the playing clip, applies its curves and fires the events passed (each event
    // calls its bound method and the object's AnimationEvents listeners). The animation may be
    // destroyed by an event. Called by UpdateAll.
    void Step(float dt);
    void StartIfNeeded();
    // Steps every animation on an active object under root.
    static void UpdateAll(GameObject& root, float dt);
    // Working lists of UpdateAll, kept by a caller that updates every frame so that they keep
    // their capacity and a steady frame allocates nothing. Hold nothing between updates.
    struct UpdateBuffers {
        std::vector<std::pair<LegacyAnimation*, std::weak_ptr<const char>>> Animations;
        std::vector<LegacyAnimation*> Own;
    };
    static void UpdateAll(GameObject& root, float dt, UpdateBuffers& buffers);

private:
    void Apply(const AnimationClip& clip, float time);
    // Fires events with from < time <= to (from < 0 includes time 0); false when destroyed.
    bool FireEvents(const AnimationClip& clip, float from, float to);

    std::vector<AnimationClip> m_Clips;
    std::string m_DefaultClip;
    bool m_PlayAutomatically = false;
    bool m_StartChecked = false;
    bool m_Playing = false;
    std::string m_Current;
    float m_Time = 0.0f;     // time into the clip run (grows across loops)
    bool m_FreshStart = false;
};

} // namespace Vedevuz

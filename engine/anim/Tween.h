// A tween: a component that animates one property of its object from one value to another over
// a duration, after a delay, along an easing curve, looping or not. Tweens are found by their
// string id (TweenSystem) and stepped explicitly by the loop (TweenSystem::Update).
//
// States: Idle (rewound) → Play → Playing (delay, then running) → Completed; Pause holds a
// playing tween, Play resumes it. Play leaves a completed tween completed: Rewind or Restart
// it to play it again.
#pragma once

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

enum class TweenProperty {
    LocalPosition,  // x, y, z
    LocalScale,     // x, y, z
    LocalRotationZ, // x = degrees about z
    Color,          // r, g, b, a = x, y, z, w of the SpriteRenderer, Image or text on the object
    Alpha,          // x: the CanvasGroup alpha, else the colour alpha of the renderer, image or text
    FillAmount,     // x: the Image fill amount
};
std::optional<TweenProperty> ParseTweenProperty(std::string_view name);

// None: one pass. Restart: every pass from the start. PingPong: passes alternate direction.
enum class TweenLoop { None, Restart, PingPong };
std::optional<TweenLoop> ParseTweenLoop(std::string_view name);

enum class TweenState { Idle, Playing, Paused, Completed };

// What a tween's completion sets going, by layout data: id played (or restarted) on the object
// at a path: "" the tween's own object, ".." its parent, "A/B" a descendant, "/A/B" from the
// prefab root (the nearest ancestor made by a prefab, else the top of the tree).
struct TweenChainLink {
    std::string Target;
    std::string Id;
    bool Restart = false;
    bool IncludeChildren = false;
};

class Tween : public Component {
public:
    Tween() : Component(SteppedKind::Tween) {}
    using Callback = std::function<void()>;

    // Copies keep every setting, chains and method names; not the callbacks, bound methods or
    // the play state.
    std::unique_ptr<Component> Clone() const override;

    // --- settings ---
    const std::string& Id() const { return m_Id; }
    void SetId(std::string id) { m_Id = std::move(id); }
    TweenProperty Property() const { return m_Property; }
    void SetProperty(TweenProperty property) { m_Property = property; }
    const Vector4& From() const { return m_From; }
    void SetFrom(const Vector4& from) { m_From = from; }
    const Vector4& To() const { return m_To; }
    void SetTo(const Vector4& to) { m_To = to; }
    // Take the property's current value as the start each time the tween starts running.
    bool FromCurrent() const { return m_FromCurrent; }
    void SetFromCurrent(bool value) { m_FromCurrent = value; }
    float Duration() const { return m_Duration; }
    void SetDuration(float seconds) { m_Duration = seconds < 0.0f ? 0.0f : seconds; }
    // Seconds between Play and the start of the first pass.
    float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds < 0.0f ? 0.0f : seconds; }
    Ease GetEase() const { return m_Ease; }
    void SetEase(Ease ease) { m_Ease = ease; }
    TweenLoop Loop() const { return m_Loop; }
    // Passes per play: 1 or more, or -1 forever. Loop None always makes one pass.
    int Loops() const { return m_Loops; }
    void SetLoop(TweenLoop loop, int loops = 1);
    // Steps with the unscaled frame time, so game time scale 0 does not stop it.
    bool IgnoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
    // Plays by itself at the first update that finds its object active.
    bool PlayOnStart() const { return m_PlayOnStart; }
    void SetPlayOnStart(bool value) { m_PlayOnStart = value; }
    // This tween's own speed factor (0 holds it).
    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float scale) { m_TimeScale = scale < 0.0f ? 0.0f : scale; }

    // --- callbacks ---
    // The one start callback: runs when a play's delay is over and the first pass begins.
    void SetOnStart(Callback callback) { m_OnStart = std::move(callback); }
    // The one completion callback (replaces an earlier one; empty clears it).
    void SetOnComplete(Callback callback) { m_OnComplete = std::move(callback); }
    // A further completion listener, kept beside the one of SetOnComplete.
    void AppendOnComplete(Callback callback);
    // (A listener that clears them stops the listeners after it at that end.)
    void ClearAppendedOnComplete() { m_AppendedOnComplete.clear(); }
    // Runs at the end of every pass except the last.
    void SetOnStepComplete(Callback callback) { m_OnStepComplete = std::move(callback); }
    // Methods named by the layout, connected by BindMethods; they run before the callbacks.
    const std::string& OnCompleteMethod() const { return m_OnCompleteMethod; }
    void SetOnCompleteMethod(std::string name) { m_OnCompleteMethod = std::move(name); }
    void SetBoundOnComplete(Callback method) { m_BoundOnComplete = std::move(method); }
    const std::string& OnStartMethod() const { return m_OnStartMethod; }
    void SetOnStartMethod(std::string name) { m_OnStartMethod = std::move(name); }
    void SetBoundOnStart(Callback method) { m_BoundOnStart = std::move(method); }
    // Chains run after the completion callbacks.
    const std::vector<TweenChainLink>& Chain() const { return m_Chain; }
    void AddChainLink(TweenChainLink link) { m_Chain.push_back(std::move(link)); }

    // --- control ---
    // Idle: starts from the beginning; without a delay the start value shows and the start
    // callbacks run at once, with one they wait for it. Paused: resumes. Playing or Completed:
    // nothing.
    void Play();
    // Rewind, then Play.
    void Restart();
    // Holds a playing tween where it is.
    void Pause();
    // Back to the start, stopped (Idle): applies the start value when the tween had started a
    // pass since it was last rewound; a tween that never ran leaves the property alone.
    void Rewind();
    // Jumps to the end value of the last pass and completes (callbacks run).
    void Complete();

    TweenState State() const { return m_State; }
    // Playing (its delay included) and not paused.
    bool IsPlaying() const { return m_State == TweenState::Playing; }
    bool IsComplete() const { return m_State == TweenState::Completed; }
    // Seconds into the current play after the delay (all passes), before the time scale.
    float Elapsed() const { return m_Elapsed; }

    // The property value at progress t (0..1) of a forward pass.
    Vector4 ValueAt(float t) const;
    // Advances by the frame time (dt, or unscaledDt when ignoring the time scale) times its own
    // time scale; applies the value; runs callbacks and chains when due. The owner must be
    // active (TweenSystem::Update checks). The tween may be destroyed by its callbacks.
    void Step(float dt, float unscaledDt);
    // Plays when PlayOnStart and not yet started (called by TweenSystem::Update).
    void StartIfNeeded();

    // The property's current value on the owner (zero when the owner has no such target).
    Vector4 ReadProperty() const;
    void WriteProperty(const Vector4& value) const;

private:
    void UpdateWantsStep();
    void BeginPass();
    void FinishPlay();
    void RunChain() const;

    std::string m_Id;
    TweenProperty m_Property = TweenProperty::LocalPosition;
    Vector4 m_From;
    Vector4 m_To;
    bool m_FromCurrent = false;
    float m_Duration = 1.0f;
    float m_Delay = 0.0f;
    Ease m_Ease = Ease::OutQuad;
    TweenLoop m_Loop = TweenLoop::None;
    int m_Loops = 1;
    bool m_IgnoreTimeScale = false;
    bool m_PlayOnStart = false;
    float m_TimeScale = 1.0f;

    Callback m_OnStart;
    Callback m_OnComplete;
    std::vector<Callback> m_AppendedOnComplete;
    Callback m_OnStepComplete;
    std::string m_OnCompleteMethod;
    Callback m_BoundOnComplete;
    std::string m_OnStartMethod;
    Callback m_BoundOnStart;
    std::vector<TweenChainLink> m_Chain;

    TweenState m_State = TweenState::Idle;
    bool m_StartChecked = false;  // PlayOnStart handled
    bool m_Started = false;       // a pass began since the last rewind
    float m_DelayLeft = 0.0f;
    float m_Elapsed = 0.0f;       // time within the passes
    int m_PassIndex = 0;
    Vector4 m_StartValue;         // the start of a forward pass (From, or the current value)
};

} // namespace Vedevuz

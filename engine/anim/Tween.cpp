// The tween component: play state, stepping through delay and passes, callbacks and chains.
#include "engine/anim/Tween.h"

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/prefab/ObjectPath.h"

#include <cmath>

namespace Vedevuz {

namespace {

// Carries one property from a start to an end value through a delay and one or more passes. Play
// leads to BeginPass, either at once or from Step when the delay has run out. Step then writes the
// eased value on each update until the passes are done, and FinishPlay writes the end value, runs
// the completion callbacks and calls RunChain. Callbacks may destroy the tween, so Run reports
// through a life token whether its members may still be used.
struct PropertyName {
    const char* Name;
    TweenProperty Value;
};
constexpr PropertyName kProperties[] = {
    {"LocalPosition", TweenProperty::LocalPosition}, {"LocalScale", TweenProperty::LocalScale},
    {"LocalRotationZ", TweenProperty::LocalRotationZ}, {"Color", TweenProperty::Color},
    {"Alpha", TweenProperty::Alpha},                 {"FillAmount", TweenProperty::FillAmount},
};

// Runs a callback copy; false when it destroyed the tween.
bool Run(const Tween::Callback& callback, const std::weak_ptr<const char>& life) {
    if (!callback) return !life.expired();
    // The callback may replace itself or destroy the tween that stores it; the copy keeps the
    // function alive while it runs.
    const Tween::Callback copy = callback;
    copy();
    return !life.expired();
}

} // namespace

std::optional<TweenProperty> ParseTweenProperty(std::string_view name) {
    for (const PropertyName& entry : kProperties)
        if (name == entry.Name) return entry.Value;
    return std::nullopt;
}

std::optional<TweenLoop> ParseTweenLoop(std::string_view name) {
    if (name == "None") return TweenLoop::None;
    if (name == "Restart") return TweenLoop::Restart;
    if (name == "PingPong") return TweenLoop::PingPong;
    return std::nullopt;
}

std::unique_ptr<Component> Tween::Clone() const {
    auto copy = std::make_unique<Tween>();
    // Copied field by field: a new setting must be added here or clones lose it.
    copy->m_Id = m_Id;
    copy->m_Property = m_Property;
    copy->m_From = m_From;
    copy->m_To = m_To;
    copy->m_FromCurrent = m_FromCurrent;
    copy->m_Duration = m_Duration;
    copy->m_Delay = m_Delay;
    copy->m_Ease = m_Ease;
    copy->m_Loop = m_Loop;
    copy->m_Loops = m_Loops;
    copy->m_IgnoreTimeScale = m_IgnoreTimeScale;
    copy->m_PlayOnStart = m_PlayOnStart;
    copy->m_TimeScale = m_TimeScale;
    copy->m_OnCompleteMethod = m_OnCompleteMethod;
    copy->m_OnStartMethod = m_OnStartMethod;
    copy->m_Chain = m_Chain;
    return copy;
}

void Tween::SetLoop(TweenLoop loop, int loops) {
    m_Loop = loop;
    // Counts other than -1 and 1 or more become 1, so 0 never reaches the pass arithmetic.
    if (loop == TweenLoop::None) m_Loops = 1;
    else m_Loops = (loops == -1 || loops >= 1) ? loops : 1;
}

void Tween::AppendOnComplete(Callback callback) {
    if (callback) m_AppendedOnComplete.push_back(std::move(callback));
}

Vector4 Tween::ReadProperty() const { return HasOwner() ? ReadAnimatedProperty(Owner(), m_Property) : Vector4{}; }

void Tween::WriteProperty(const Vector4& value) const {
    if (HasOwner()) WriteAnimatedProperty(Owner(), m_Property, value);
}

Vector4 Tween::ValueAt(float t) const {
    // Once started, the stored start is used: reading the property again would feed the tween's
    // own output back into its start. From 10 to 20, an eased progress of 0.25 gives 12.5.
    const Vector4 start = m_Started ? m_StartValue : (m_FromCurrent ? ReadProperty() : m_From);
    return start + (m_To - start) * Evaluate(m_Ease, t);
}

void Tween::Play() {
    if (m_State == TweenState::Paused) {
        m_State = TweenState::Playing;
        UpdateWantsStep();
        return;
    }
    if (m_State != TweenState::Idle) return;
    m_State = TweenState::Playing;
    UpdateWantsStep();
    m_DelayLeft = m_Delay;
    m_Elapsed = 0.0f;
    m_PassIndex = 0;
    // Without a delay the start value shows at once, not one frame later.
    if (m_DelayLeft <= 0.0f) BeginPass();
}

void Tween::Restart() {
    // Play ignores a playing or completed tween, so it must be made Idle first. Rewind also puts
    // the old start value back, which lets a FromCurrent tween read that value again instead of
    // its end value.
    Rewind();
    Play();
}

void Tween::Pause() {
    if (m_State == TweenState::Playing) m_State = TweenState::Paused;
    UpdateWantsStep();
}

void Tween::Rewind() {
    if (m_Started) WriteProperty(m_StartValue);
    m_State = TweenState::Idle;
    UpdateWantsStep();
    m_Started = false;
    m_DelayLeft = 0.0f;
    m_Elapsed = 0.0f;
    m_PassIndex = 0;
}

void Tween::Complete() {
    if (m_State == TweenState::Completed) return;
    // Completed while idle or still in its delay: FinishPlay and a later Rewind need a start
    // value. The start callbacks do not run on this path.
    if (!m_Started) {
        m_StartValue = m_FromCurrent ? ReadProperty() : m_From;
        m_Started = true;
    }
    FinishPlay();
}

void Tween::StartIfNeeded() {
    if (m_StartChecked) return;
    m_StartChecked = true;
    UpdateWantsStep();
    if (m_PlayOnStart && m_State == TweenState::Idle) Play();
}

// Playing, or not yet asked whether it plays on start: the two cases in which the per-frame
// update does something with the tween.
void Tween::UpdateWantsStep() { SetWantsStep(m_State == TweenState::Playing || !m_StartChecked); }

// The first pass begins: the start value is taken and shown, then the start callbacks run.
void Tween::BeginPass() {
    m_StartValue = m_FromCurrent ? ReadProperty() : m_From;
    m_Started = true;
    WriteProperty(m_StartValue);
    const std::weak_ptr<const char> life = LifeToken();
    // Order matters: the state, start value and shown value are all set before user code can pause
    // or rewind the tween.
    if (!Run(m_BoundOnStart, life)) return;
    Run(m_OnStart, life);
}

void Tween::Step(float dt, float unscaledDt) {
    if (m_State != TweenState::Playing) return;
    const std::weak_ptr<const char> life = LifeToken();
    float delta = (m_IgnoreTimeScale ? unscaledDt : dt) * m_TimeScale;
    if (delta < 0.0f) delta = 0.0f;

    if (!m_Started) {
        m_DelayLeft -= delta;
        if (m_DelayLeft > 0.0f) return;
        // Time left over from the delay goes into the first pass: 0.1 of delay and a delta of 0.25
        // leave 0.15.
        delta = -m_DelayLeft;
        m_DelayLeft = 0.0f;
        BeginPass();
        // A start callback may have paused, rewound or destroyed the tween.
        if (life.expired() || m_State != TweenState::Playing) return;
    }

    // Also keeps the divisions by m_Duration below from dividing by zero.
    if (m_Duration <= 0.0f) {
        FinishPlay();
        return;
    }
    m_Elapsed += delta;
    // Elapsed 2.5 with duration 1 means 2 passes done: 3 loops go on, 2 loops finish.
    const int passesDone = static_cast<int>(std::floor(m_Elapsed / m_Duration));
    if (m_Loops != -1 && passesDone >= m_Loops) {
        FinishPlay();
        return;
    }
    while (m_PassIndex < passesDone) {
        // A long frame may cross several passes, with one callback for each. The index moves
        // first, so a callback that pauses the tween is not run again for the same pass after
        // resuming.
        ++m_PassIndex;
        if (!Run(m_OnStepComplete, life) || m_State != TweenState::Playing) return;
    }
    const float t = (m_Elapsed - static_cast<float>(passesDone) * m_Duration) / m_Duration;
    // Odd passes mirror the progress: 0.25 into the second pass samples the curve at 0.75.
    const bool backwards = m_Loop == TweenLoop::PingPong && passesDone % 2 == 1;
    WriteProperty(ValueAt(backwards ? 1.0f - t : t));
}

// The play ends: the end value of the last pass shows, then the completion callbacks run
// (bound method, the replaceable callback, the appended ones) and the chain plays.
void Tween::FinishPlay() {
    const int lastPass = m_Loops == -1 ? 0 : m_Loops - 1;
    const bool endsBackwards = m_Loop == TweenLoop::PingPong && lastPass % 2 == 1;
    WriteProperty(endsBackwards ? m_StartValue : m_To);
    m_State = TweenState::Completed;
    UpdateWantsStep();
    m_Elapsed = m_Duration * static_cast<float>(lastPass + 1);

    const std::weak_ptr<const char> life = LifeToken();
    if (!Run(m_BoundOnComplete, life)) return;
    if (!Run(m_OnComplete, life)) return;
    // The listeners there when the play ended, read in place: one appended by a listener waits
    // for the next end, and Run calls a copy, so a list that grows meanwhile moves nothing that
    // is running.
    const std::size_t appended = m_AppendedOnComplete.size();
    for (std::size_t i = 0; i < appended && i < m_AppendedOnComplete.size(); ++i)
        if (!Run(m_AppendedOnComplete[i], life)) return;
    RunChain();
}

void Tween::RunChain() const {
    if (!HasOwner()) return;
    // The links are read in place, one at a time while this tween lives: a chained tween's
    // callbacks may destroy it (links are only added while a prefab is built, never from there).
    const std::weak_ptr<const char> life = LifeToken();
    const GameObject& owner = Owner();
    for (std::size_t i = 0; i < m_Chain.size(); ++i) {
        if (life.expired()) return;
        const TweenChainLink& link = m_Chain[i];
        GameObject* target = ResolveObjectPath(owner, link.Target);
        if (target == nullptr) {
            Log::Error("Tween '" + m_Id + "' on '" + owner.HierarchyPath() + "': the chained object '" + link.Target +
                       "' does not exist");
            continue;
        }
        const int found = link.Restart ? TweenSystem::Restart(*target, link.Id, link.IncludeChildren)
                                       : TweenSystem::Play(*target, link.Id, link.IncludeChildren);
        if (found == 0 && !life.expired())
            Log::Error("Tween '" + m_Id + "' on '" + owner.HierarchyPath() + "': '" + target->HierarchyPath() +
                       "' has no tween '" + m_Chain[i].Id + "' to chain");
    }
}

} // namespace Vedevuz

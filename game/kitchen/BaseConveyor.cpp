// BaseConveyor: children and readiness, the show animation, the finger, the release clock and
// the scroll sound.
#include "game/kitchen/BaseConveyor.h"
#include "game/kitchen/KitchenFinger.h"

#include "game/base/Constant.h"
#include "game/base/events/ChildEntityShownArgs.h"
#include "game/base/events/ConveyorTickEvent.h"
#include "game/base/events/InputEndArgs.h"
#include "game/base/GameEntry.h"
#include "game/base/ResolutionAdapter.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/Belt.h"
#include "game/kitchen/BeltSide.h"
#include "game/level/GameStateHelper.h"
#include "game/progress/PersistentDataComponent.h"

namespace Vedevuz {

// Runs a conveyor from showing to hiding. OnShow sizes the collider and requests a belt and two
// sides, OnAttached collects them, and once all three match the record the next OnUpdate announces
// it with ChildEntityShownArgs. The object stays invisible until ShowAt, which also arms the
// animation that UpdateShowAnimation advances. In OnUpdate the finger resumes or pauses the game
// through GameStateHelper, and the resulting game state steers the release clock and the scroll
// sound.
void BaseConveyor::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_ConveyorData = std::dynamic_pointer_cast<BaseConveyorData>(m_EntityData);
    // Everything of an earlier showing of a reused instance is forgotten.
    m_Belt = nullptr;
    m_BeltSide1 = nullptr;
    m_BeltSide2 = nullptr;
    m_Distance = 0.0f;
    m_LoadCompleted = false;
    m_AnimationRunning = false;
    m_ConveyorScrollSoundId.reset();
    m_ConveyorScrollSoundPlayState = kSoundStopped;
    if (!m_ConveyorData) return;

    // The collider stays on a reused instance, so it is found or added once but resized at every
    // showing.
    if (m_BoxCollider == nullptr) {
        m_BoxCollider = Object().GetComponent<BoxCollider2D>();
        if (m_BoxCollider == nullptr) m_BoxCollider = &Object().AddComponent<BoxCollider2D>();
    }
    m_BoxCollider->SetSize(m_ConveyorData->m_Size);
    m_BoxCollider->SetIsTrigger(true);

    EntityManager& entities = GameEntry::Entity();
    // The child pointers must be reset before these requests, because OnAttached fills them as the
    // children arrive.
    EntityExtension::ShowBelt(entities, m_ConveyorData->m_BeltData);
    EntityExtension::ShowBeltSide(entities, m_ConveyorData->m_BeltSideData1);
    EntityExtension::ShowBeltSide(entities, m_ConveyorData->m_BeltSideData2);
    SetVisible(false);
}

void BaseConveyor::OnHide(bool isShutdown, const std::any& userData) {
    // A looping scroll sound must not outlive its conveyor (at shutdown the sounds go anyway).
    if (m_ConveyorScrollSoundId && !isShutdown && GameEntry::IsBound())
        GameEntry::Sound().StopSound(*m_ConveyorScrollSoundId);
    // Cleared at shutdown too, so that a later showing does not take the old id for a sound that
    // is still running.
    m_ConveyorScrollSoundId.reset();
    m_ConveyorScrollSoundPlayState = kSoundStopped;
    m_Belt = nullptr;
    m_BeltSide1 = nullptr;
    m_BeltSide2 = nullptr;
    m_LoadCompleted = false;
    m_AnimationRunning = false;
    Entity::OnHide(isShutdown, userData);
}

void BaseConveyor::OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) {
    Entity::OnAttached(childEntity, parentTransform, userData);
    if (auto* belt = dynamic_cast<Belt*>(&childEntity)) {
        m_Belt = belt;
    } else if (auto* side = dynamic_cast<BeltSide*>(&childEntity)) {
        // Left and top share one slot, right and bottom the other, so the same two pointers serve
        // horizontal and vertical conveyors.
        switch (side->Position()) {
        case SidePosition::Left:
        case SidePosition::Top: m_BeltSide1 = side; break;
        case SidePosition::Right:
        case SidePosition::Bottom: m_BeltSide2 = side; break;
        case SidePosition::Unknown: break;
        }
    }
    // Recomputed at each attach, so the flag rises with the child that completes the set, in
    // whatever order they come.
    m_LoadCompleted = IsSubEntitiesAttached();
}

void BaseConveyor::OnDetached(EntityLogic& childEntity, const std::any& userData) {
    Entity::OnDetached(childEntity, userData);
    // Comparing with the held pointer keeps the detaching of an earlier child from clearing its
    // replacement.
    if (&childEntity == m_Belt) m_Belt = nullptr;
    if (&childEntity == m_BeltSide1) m_BeltSide1 = nullptr;
    if (&childEntity == m_BeltSide2) m_BeltSide2 = nullptr;
}

// The ids are compared as well as the pointers, so a child left from another showing does not
// count for the current record. A null record stands for id 0.
bool BaseConveyor::IsSubEntitiesAttached() const {
    if (!m_ConveyorData || m_Belt == nullptr || m_BeltSide1 == nullptr || m_BeltSide2 == nullptr) return false;
    const auto idOf = [](const auto& record) { return record ? record->Id() : 0; };
    return m_Belt->Id() == idOf(m_ConveyorData->m_BeltData) && m_BeltSide1->Id() == idOf(m_ConveyorData->m_BeltSideData1) &&
           m_BeltSide2->Id() == idOf(m_ConveyorData->m_BeltSideData2);
}

bool BaseConveyor::IsHorizontal() const {
    // Records are built by direction: a horizontal record is one of a horizontal direction.
    return m_ConveyorData != nullptr && IsHorizontalDirection(m_ConveyorData->m_Direction);
}

// The distance m_Distance must reach for one release. An interval of 3 at scale 1 gives 6; an
// interval of 0 or less counts as 1 and gives 2.
float BaseConveyor::ReleaseThreshold() const {
    if (!m_ConveyorData) return 0.0f;
    const float interval = m_ConveyorData->m_MatReleaseInterval > 0.0f ? m_ConveyorData->m_MatReleaseInterval : 1.0f;
    const bool vertical = !IsHorizontal();
    const float scale = vertical ? ResolutionAdapter::VerticalScale : ResolutionAdapter::HorizontalScale;
    return interval * 2.0f * scale;
}

void BaseConveyor::ShowAt(const Vector3& scale, float speed) {
    m_AnimationRunning = true;
    m_AnimationSpeed = speed;
    // Each show animation grows first, also on a reused instance.
    m_Decrease = false;
    SetVisible(true);
    Object().LocalTransform().LocalScale = scale;
}

// Only the axis across the belt moves: y for a horizontal conveyor, x for a vertical one. It grows
// to kAnimationPeakScale, then shrinks back to 1.
void BaseConveyor::UpdateShowAnimation(float elapseSeconds, bool horizontal) {
    if (!m_AnimationRunning) return;
    Vector3& scale = Object().LocalTransform().LocalScale;
    float& axis = horizontal ? scale.y : scale.x;
    const float step = m_AnimationSpeed * elapseSeconds;
    if (!m_Decrease) {
        axis += step;
        // The call that reaches the peak only turns the direction; shrinking starts with the next
        // call.
        if (axis >= kAnimationPeakScale) m_Decrease = true;
        return;
    }
    axis -= step;
    if (axis > 1.0f) return;
    PlaySound(Constant::Sound::ConveyorShow);
    // The flag and the scale are settled before the callbacks run, so a callback may call ShowAt
    // again without its values being overwritten. Setting the scale to one also removes the
    // overshoot below 1.
    m_AnimationRunning = false;
    scale = Vector3::One();
    // A callback may add or remove callbacks: the ones present when the animation ended run.
    const std::vector<std::function<void()>> callbacks = m_OnAnimationCompleted;
    for (const auto& callback : callbacks)
        if (callback) callback();
}

void BaseConveyor::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_LoadCompleted) {
        // Lowered before firing, so one completed set is announced once.
        m_LoadCompleted = false;
        FireEvent(GameEntry::Event().Acquire<ChildEntityShownArgs>());
    }
    // inputEnd is valid for one update only; clearing it before the guide check keeps a blocked
    // update from leaving it set.
    inputEnd = false;
    if (PlayerGuidHelper::SharedHelper().GuideBlockOp) return;
    ReadInput();
    // The finger is read even by a conveyor that may not fire events; the clock, the end event and
    // the scroll sound are left to those with m_CanFireEvent.
    if (!m_ConveyorData || !m_ConveyorData->m_CanFireEvent) return;
    UpdateReleaseTick(elapseSeconds);
    if (inputEnd) FireEvent(GameEntry::Event().Acquire<InputEndArgs>());
    UpdateScrollSound();
}

void BaseConveyor::ReadInput() {
    const GameState state = GameStateHelper::GameState();
    if (GameStateHelper::GameMode() != GameMode::Common || state == GameState::InternalPause ||
        state == GameState::RealPause)
        return;
    // When press and release fall into the same update, the release is handled last, so its pause
    // and stop request prevail.
    if (KitchenFinger::WentDown()) BeginInput();
    if (KitchenFinger::WentUp()) EndInput();
}

void BaseConveyor::BeginInput() {
    m_ConveyorScrollSoundPlayState = kSoundStartRequested;
    GameStateHelper::ResumeGame();
    PlayerGuidHelper& guide = PlayerGuidHelper::SharedHelper();
    // During guide step 2 the first press also moves the guide on; at any other inner step a press
    // leaves it alone.
    if (guide.InnerStep == 0 && GameEntry::PersistentData().GetGuideStep() == 2) guide.NextStep(1);
}

void BaseConveyor::EndInput() {
    m_ConveyorScrollSoundPlayState = kSoundStopRequested;
    inputEnd = true;
    GameStateHelper::PauseGame();
}

void BaseConveyor::UpdateReleaseTick(float elapseSeconds) {
    if (GameStateHelper::GameState() != GameState::Running) return;
    // Distance grows only while the game runs, so a pause keeps what has been gathered. At speed 3
    // and a threshold of 6, a release comes about every 2 seconds.
    m_Distance += GameStateHelper::GetSpeed() * elapseSeconds;
    if (m_Distance < ReleaseThreshold()) return;
    // The remainder is dropped: the next release needs a whole interval again.
    m_Distance = 0.0f;
    FireEvent(GameEntry::Event().Acquire<ConveyorTickEvent>());
}

// A start request or a running game wins over a stop request. The comparison with Pause relies on
// the order of the GameState values.
void BaseConveyor::UpdateScrollSound() {
    const GameState state = GameStateHelper::GameState();
    if (m_ConveyorScrollSoundPlayState == kSoundStartRequested || state == GameState::Running)
        PlayScrollSound();
    else if (m_ConveyorScrollSoundPlayState == kSoundStopRequested || state >= GameState::Pause)
        StopScrollSound();
}

void BaseConveyor::PlayScrollSound() {
    // A held id means the sound was already started, so it is not started twice. While it loads,
    // the play state is left as it is.
    if (m_ConveyorScrollSoundId) {
        if (GameEntry::Sound().IsLoadingSound(*m_ConveyorScrollSoundId)) return;
        m_ConveyorScrollSoundPlayState = kSoundPlaying;
        return;
    }
    m_ConveyorScrollSoundPlayState = kSoundPlaying;
    m_ConveyorScrollSoundId = PlaySound(Constant::Sound::ConveyorScroll);
}

void BaseConveyor::StopScrollSound() {
    // A sound that is still loading is not stopped yet: the id and the stop request stay, and a
    // later update tries again.
    if (!m_ConveyorScrollSoundId || GameEntry::Sound().IsLoadingSound(*m_ConveyorScrollSoundId)) return;
    GameEntry::Sound().StopSound(*m_ConveyorScrollSoundId);
    m_ConveyorScrollSoundId.reset();
    m_ConveyorScrollSoundPlayState = kSoundStopped;
}

} // namespace Vedevuz

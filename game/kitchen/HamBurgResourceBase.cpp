// Ingredient logic: the pop of a copy on a plate and the walk along the way path.
#include "game/kitchen/HamBurgResourceBase.h"

#include "game/base/events/HRGotEndPointArgs.h"
#include "game/base/events/PlateChildShownArgs.h"
#include "game/base/GameEntry.h"
#include "game/guide/PlayerGuidHelper.h"
#include "game/kitchen/MoveTowards.h"
#include "game/kitchen/WayPathPoints.h"
#include "game/level/GameStateHelper.h"

namespace Vedevuz {

// Drives one ingredient through a showing: each fixed step runs the pop and then the walk along
// the waypoints. The pop comes first and checks no game state, so it plays on while the walk waits
// for Running or for the guide. Passing the last waypoint fires the arrival event and sets
// bHidden, which stops both until the next show resets the flags.
void HamBurgResourceBase::OnInit(const std::any& userData) {
    Entity::OnInit(userData);
    m_Renderer = Object().GetComponent<SpriteRenderer>();
}

void HamBurgResourceBase::OnShow(const std::any& userData) {
    Entity::OnShow(userData);
    m_Data = std::dynamic_pointer_cast<HamburgResourceDataBase>(m_EntityData);
    InternalReset();
    m_WayPoints.Forget();
    if (m_Data && m_Data->ParentIsPlate) {
        auto& shown = GameEntry::Event().Acquire<PlateChildShownArgs>();
        shown.ParentId = m_Data->ParentEntityId;
        FireEvent(shown);
        PlayScale();
    }
}

void HamBurgResourceBase::OnFixedUpdate(float fixedDeltaTime) {
    Entity::OnFixedUpdate(fixedDeltaTime);
    if (bHidden) return;
    StepPop(fixedDeltaTime);
    StepTravel(fixedDeltaTime);
}

int HamBurgResourceBase::ResourceTypeId() const { return m_Data ? m_Data->TypeId() : 0; }

void HamBurgResourceBase::PlayScale() {
    if (scaled) return;
    scaled = true;
    playScale = true;
    decrease = false;
}

void HamBurgResourceBase::InternalReset() {
    decrease = false;
    playScale = false;
    scaled = false;
    bHidden = false;
    m_CurrentPointId = 0;
}

// The scale is read back from the object each step. With steps of 0.05 s it changes by 0.25: 1
// grows to 1.25, past the peak, and the next step shrinks it.
void HamBurgResourceBase::StepPop(float fixedDeltaTime) {
    if (!playScale) return;
    Vector3& localScale = Object().LocalTransform().LocalScale;
    scale = localScale.x;
    if (!decrease) {
        scale += kPopSpeed * fixedDeltaTime;
        if (scale > kPopPeak) decrease = true;
    } else {
        scale -= kPopSpeed * fixedDeltaTime;
    }
    // Tested only while shrinking, so a copy that starts below 1 can still grow; the clamp removes
    // the overshoot.
    if (decrease && scale < 1.0f) {
        scale = 1.0f;
        playScale = false;
    }
    localScale = {scale, scale, 0.0f};
}

void HamBurgResourceBase::StepTravel(float fixedDeltaTime) {
    if (!m_Data || m_Data->m_WayPathId == 0) return;
    if (GameStateHelper::GameState() != GameState::Running) return;
    if (PlayerGuidHelper::SharedHelper().GuideBlockOp) return;
    const std::vector<GameObject*>* points = m_WayPoints.Resolve(m_Data->m_WayPathId);
    // No way path shown under that id: the ingredient waits where it is.
    if (points == nullptr) return;
    // The end is noticed one step after the last waypoint is passed; a path without points ends at
    // once. Setting bHidden keeps the event to one per showing.
    if (static_cast<std::size_t>(m_CurrentPointId) >= points->size()) {
        FireEvent(GameEntry::Event().Acquire<HRGotEndPointArgs>());
        bHidden = true;
        return;
    }
    const Vector3 target = (*points)[static_cast<std::size_t>(m_CurrentPointId)]->WorldPosition();
    const Vector3 position = Object().WorldPosition();
    // Measured before the move: from 0.15 away, a 0.1 move leaves 0.05, but the index advances
    // only on the next step.
    const float distance = Distance(position, target);
    Object().SetWorldPosition(MoveTowards(position, target, GameStateHelper::GetSpeed() * fixedDeltaTime));
    if (distance <= kArriveDistance) ++m_CurrentPointId;
}

} // namespace Vedevuz

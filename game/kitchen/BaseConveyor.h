// The common part of the two conveyor kinds: shows the belt and the end pieces, counts them as
// they attach and reports readiness, runs the pop-in show animation, reads the finger each
// frame (press runs the kitchen, lift pauses it) and, for the first conveyor of the chain, is the
// release clock: it asks for the next ingredient, reports each lift and plays the scroll sound.
#pragma once

#include "engine/objects/BoxCollider2D.h"
#include "game/kitchen/ConveyorData.h"
#include "game/kitchen/Entity.h"
#include "game/kitchen/EntityExtension.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Vedevuz {

class Belt;
class BeltSide;

class BaseConveyor : public Entity {
public:
    // The show animation turns from growing to shrinking at this cross-axis scale.
    static constexpr float kAnimationPeakScale = 1.2f;
    // Scroll sound states.
    static constexpr int kSoundStopped = -1;
    static constexpr int kSoundStartRequested = 0;
    static constexpr int kSoundPlaying = 1;
    static constexpr int kSoundStopRequested = 2;

    // Keeps the record, adds (or reuses) a trigger box of the record's size, shows the belt and
    // both end pieces, and hides itself until ShowAt.
    void OnShow(const std::any& userData) override;
    void OnHide(bool isShutdown, const std::any& userData) override;
    // Remembers a belt or end piece child, then readiness = IsSubEntitiesAttached().
    void OnAttached(EntityLogic& childEntity, GameObject& parentTransform, const std::any& userData) override;
    // Forgets a belt or end piece that leaves.
    void OnDetached(EntityLogic& childEntity, const std::any& userData) override;
    // Readiness report, touch reading, and for the release clock the release tick, the lift
    // report and the scroll sound.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // Starts the show animation: visible, local scale = scale, the cross axis then grows by
    // speed per second up to 1.2 and shrinks back to 1.
    void ShowAt(const Vector3& scale, float speed);
    // Called once, in order, when the show animation ends.
    std::vector<std::function<void()>>& OnAnimationCompleted() { return m_OnAnimationCompleted; }

    const BaseConveyorData* ConveyorData() const { return m_ConveyorData.get(); }
    // Whether the record is a horizontal conveyor's.
    bool IsHorizontal() const;

    bool IsAnimationRunning() const { return m_AnimationRunning; }
    // Belt travel since the last release tick (world units).
    float Distance() const { return m_Distance; }
    // The belt travel between two release ticks: the interval in cells (1 when not positive) x 2
    // x the scale of the conveyor's long axis.
    float ReleaseThreshold() const;
    int ScrollSoundPlayState() const { return m_ConveyorScrollSoundPlayState; }
    std::optional<int> ScrollSoundId() const { return m_ConveyorScrollSoundId; }
    BoxCollider2D* BoxCollider() const { return m_BoxCollider; }
    Belt* GetBelt() const { return m_Belt; }
    BeltSide* GetBeltSide1() const { return m_BeltSide1; }
    BeltSide* GetBeltSide2() const { return m_BeltSide2; }

protected:
    // True when the belt and both end pieces of the record are attached (ids checked).
    virtual bool IsSubEntitiesAttached() const;
    // One frame of the show animation on the cross axis (y for horizontal, x for vertical).
    void UpdateShowAnimation(float elapseSeconds, bool horizontal);

    std::shared_ptr<BaseConveyorData> m_ConveyorData;
    BoxCollider2D* m_BoxCollider = nullptr;
    Belt* m_Belt = nullptr;
    BeltSide* m_BeltSide1 = nullptr;
    BeltSide* m_BeltSide2 = nullptr;
    float m_Distance = 0.0f;
    bool m_LoadCompleted = false;
    bool m_AnimationRunning = false;
    float m_AnimationSpeed = 1.0f;
    std::vector<std::function<void()>> m_OnAnimationCompleted;
    bool m_Decrease = false;
    // Set by the lift of the finger; cleared at the start of every conveyor's update, so only
    // the release clock, which reads the lift in its own update, reports it.
    static inline bool inputEnd = false;
    std::optional<int> m_ConveyorScrollSoundId;
    int m_ConveyorScrollSoundPlayState = kSoundStopped;

private:
    void ReadInput();
    void BeginInput();
    void EndInput();
    void UpdateReleaseTick(float elapseSeconds);
    void UpdateScrollSound();
    void PlayScrollSound();
    void StopScrollSound();
};

} // namespace Vedevuz

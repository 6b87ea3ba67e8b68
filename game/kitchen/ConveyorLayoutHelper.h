// The kitchen of one level: builds the conveyors and the way path of the current target's layout,
// plays the conveyors' show animation, runs the warm-up feed at the fixed speed, releases the
// generator's next ingredient at each tick of the release clock, keeps the stack of what lies on
// the current plate and decides each burger's result from arrivals and the player's releases
// (CookingEndArgs). It forwards the level's requests to the kitchen background.
//
// Results: a release that finds the top bun on the plate ends the burger, Perfect when it is the
// first release since the previous burger ended, else Successful; the first release with
// ingredients but no top bun is Breaking; an ingredient landing on a finished burger is a
// Failure (outside Crazy); in Crazy every arriving top bun ends the burger as CrazyPerfect.
#pragma once

#include "engine/core/Math.h"
#include "framework/event/EventSubscriptions.h"
#include "game/base/events/EventEnums.h"
#include "game/kitchen/BurgerJudge.h"
#include "game/kitchen/ConveyorData.h"
#include "game/kitchen/EntityDataPool.h"
#include "game/kitchen/HamburgResourceProductor.h"
#include "game/kitchen/KitchenData.h"
#include "game/kitchen/WayPathData.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vedevuz {

class BaseConveyor;
class DRScene;
class GameBackground;
class GameEventArgs;
class Plate;
class UIFormLogic;
class UIText;

class ConveyorLayoutHelper {
public:
    // Ingredients of the warm-up feed when the target's OrigPosition is 0.
    static constexpr int kDefaultAutoSettingCnt = 15;
    static constexpr int kGeneratorBatchCount = 15;
    static constexpr const char* kTimeTextPath = "Panel_Time/Time";
    static constexpr const char* kTimeChangeTextPath = "Panel_Time/Time_Change";

    // Creates the generator (scene 1, batches of 15) and subscribes to the kitchen's events.
    ConveyorLayoutHelper();
    // Disposes when Dispose was not called.
    ~ConveyorLayoutHelper();
    ConveyorLayoutHelper(const ConveyorLayoutHelper&) = delete;
    ConveyorLayoutHelper& operator=(const ConveyorLayoutHelper&) = delete;

    // Shows the scene's kitchen background at (0, 0, 3); returns its entity id.
    int ShowBackground(const DRScene& scene);
    // Hides the current background and shows the scene's.
    int ChangeBackground(const DRScene& scene);
    // The conveyor records of the scene's current layout, in chain order (sets the fixed speed 15).
    std::vector<std::shared_ptr<BaseConveyorData>> GetConveyorDatas(const DRScene& scene);
    // Builds the conveyors and the way path.
    void LoadConveyors(const DRScene& scene);
    // The plates slide in.
    void ShowPlates();
    // The conveyors pop in one after another; then the warm-up feed runs.
    void StartShowConveyor();
    // Mode Common, state Pause: the player takes over.
    void StartGame();
    // Writes the remaining time ("{0:N1}") to the time form's text, when the form is open.
    void SetRemainTime(float seconds);
    void ShowPointsEffect(int points);
    void UpdateScore(int score, int rollNum);
    void UpdateCrazyStatusText(int curValue, int crazyValue);
    void StartCrazy();
    void EndCrazy(int maxCrazyCnt);
    void ResetCrazyStatus();
    void ResetBackground();
    // The background entity's logic; null while it is not shown.
    GameBackground* GetBackGround() const;
    // Releases one ingredient onto the way path.
    void PutResource(int entityId, int resTypeId);
    // Clears the kitchen: state Exiting, every form closed, events unsubscribed.
    void Dispose();

    // What the kitchen holds, for the level procedure and tests.
    const std::vector<BaseConveyor*>& CachedConveyors() const { return m_CachedConveyors; }
    const std::shared_ptr<WayPathData>& WayPath() const { return mWayPathData; }
    // Ingredient ids on the current plate, first arrival first.
    const std::vector<int>& PlateStack() const { return m_Judge.Ingredients(); }
    // Conveyors the last LoadConveyors showed (their readiness is awaited).
    int ExpectedConveyorCount() const { return m_PreloadEntitiesCount > 0 ? m_PreloadEntitiesCount - 1 : 0; }
    int CookCountValue() const { return m_Judge.CookCountValue(); }
    int AutoCount() const { return autoCnt; }
    int AutoSettingCount() const { return autoSettingCnt; }
    int PutResourceCount() const { return putResCnt; }
    // Ingredients released onto the path so far.
    int ReleasedCount() const { return m_ReleasedCount; }
    int BackgroundEntityId() const { return bgEntityId; }
    HamburgResourceProductor* Productor() const { return productor.get(); }

private:
    void ShowConveyor(std::size_t index, float speed);
    // Makes ahead the instances of what the level's kitchen shows at once at most.
    void ReserveEntities(const std::vector<std::shared_ptr<BaseConveyorData>>& records);
    void Subscribe(int eventId, void (ConveyorLayoutHelper::*handler)(const void*, const GameEventArgs&));
    void OnConveyorTick(const void* sender, const GameEventArgs& e);
    void OnChildEntitySuccess(const void* sender, const GameEventArgs& e);
    void OnHRGotEndPoint(const void* sender, const GameEventArgs& e);
    void OnInputEnd(const void* sender, const GameEventArgs& e);
    void OnExhaustCompleted(const void* sender, const GameEventArgs& e);
    void OnEffectPlayed(const void* sender, const GameEventArgs& e);
    // Fires CookingEndArgs: flag, plate and (when withIds) the stack, top bun first.
    void FireCookingEnd(MakingFlag flag, Plate* plate, bool withIds);
    Plate* CurrentPlate() const;
    void FindTimeTexts();

    int m_PreloadEntitiesCount = 0;
    int m_LoadedEntitiesCount = 0;
    // The burger on the current plate: its ingredients and the lifts since the last one ended.
    BurgerJudge m_Judge;
    std::shared_ptr<WayPathData> mWayPathData;
    // The records of the ingredients put on the way path.
    EntityDataPool<HamburgResourceDataBase> m_ResourceRecords;
    std::unique_ptr<HamburgResourceProductor> productor;
    int bgEntityId = 0;
    int autoCnt = 0;
    int autoSettingCnt = 0;
    UIText* txtTime = nullptr;
    UIText* txtTimeChange = nullptr;
    const UIFormLogic* m_TimeForm = nullptr;
    std::string m_TimeFormAsset;
    long long m_ShownTenths = -1;
    int putResCnt = 0;
    int m_ReleasedCount = 0;
    bool touchEndGuideShown = false;
    std::vector<BaseConveyor*> m_CachedConveyors;
    EventSubscriptions m_Subscriptions;
    bool m_Disposed = false;
};

} // namespace Vedevuz

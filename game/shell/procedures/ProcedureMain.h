// The level procedure: the main menu and every level live here. Entering shows the kitchen of the
// current scene and opens the menu; play builds the conveyors; the level runs against a timer,
// burger after burger, with the perfect streak leading into Crazy phases; at time-up one revive
// may be offered; then the result board opens and leaving it re-enters through the scene change.
#pragma once

#include "framework/event/EventSubscriptions.h"
#include "game/kitchen/EntityDataPool.h"
#include "game/kitchen/KitchenData.h"
#include "game/level/ISceneChanger.h"
#include "game/level/LevelRules.h"
#include "game/level/ResultData.h"
#include "game/level/ScoreHelper.h"
#include "game/shell/procedures/ProcedureBase.h"

#include <memory>
#include <string_view>

namespace Vedevuz {

class BurgerPicturePool;
class ConveyorLayoutHelper;
class DRScene;
class GameEventArgs;
class GameTimeForm;
class UIFormLogic;

class ProcedureMain final : public ProcedureBase, public ISceneChanger {
public:
    ProcedureMain();
    ~ProcedureMain() override;

    std::string_view Name() const override { return "ProcedureMain"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    // The target board picked another scene: it becomes the current level and the kitchen
    // switches to it. Nothing for the current scene; a locked scene is refused (logged).
    void ChangeGameScene(const DRScene& dRScene) override;

    // What a level is at, for the HUD, autoplay and tests.
    ConveyorLayoutHelper* Layout() const { return m_ConveyorLayoutHelper.get(); }
    float RemainingTime() const { return m_Rules.RemainingTime(); }
    int TotalScore() const { return m_Rules.TotalScore(); }
    bool GameStarted() const { return gameStarted; }
    int PerfectProgress() const { return m_Rules.PerfectProgress(); }
    int CrazySettingCount() const { return m_Rules.CrazySettingCount(); }
    // The counts of the level so far as the result board gets them (before the score factor).
    ResultData CurrentResult() const { return m_Rules.CurrentResult(); }
    // The total handed to the result: the level's score times (ScoreFactor + 1 + the used conveyor
    // decoration's ScoreType), rounded half to even.
    int FinalScore() const;

    // Guide predicates of the level, on the saved guide step and the guide's inner step
    // (LevelRules::PerfectFlag and LevelRules::IsInGuide).
    static bool PerfectFlag();
    static bool IsInGuide();

private:
    void Reset();
    void LoadLevelInfo(const DRScene& scene);
    void ShowTimeChange(float num, bool increasement);
    // The tutorial's state as the level's rules read it.
    static LevelRules::Gates CurrentGates();
    static int GetNoReduceId();
    static int GetFaildReduceId();
    GameTimeForm* TimeForm() const;

    void Subscribe(int eventId, void (ProcedureMain::*handler)(const void*, const GameEventArgs&));
    void OnOpenUIFormSuccess(const void* sender, const GameEventArgs& e);
    void OnCookingEnd(const void* sender, const GameEventArgs& e);
    void OnStartAnimationCompleted(const void* sender, const GameEventArgs& e);
    void OnExitToMenu(const void* sender, const GameEventArgs& e);
    void OnAnimationCompleted(const void* sender, const GameEventArgs& e);
    void OnTimesUp(const void* sender, const GameEventArgs& e);
    void OnGameStart(const void* sender, const GameEventArgs& e);

    ProcedureOwner* m_Owner = nullptr;
    UIFormLogic* m_MenuForm = nullptr;
    std::unique_ptr<ConveyorLayoutHelper> m_ConveyorLayoutHelper;
    // The burger counters, the timer and the Crazy meter, with the rules that change them.
    LevelRules m_Rules;
    int m_SceneId = 0;
    std::unique_ptr<ScoreHelper> scoreHelper;
    // The records the perfect and miss effects are shown with.
    EntityDataPool<PerfectEffectData> m_PerfectRecords;
    EntityDataPool<CommonData> m_MissRecords;
    // The objects of the level's burger pictures, made when the level loads.
    std::shared_ptr<BurgerPicturePool> m_BurgerPictures;
    bool backToMainMenu = false;
    bool gameStarted = false;
    int score = 0;
    int scoreDelta = 0;
    UIFormLogic* m_GameTimeForm = nullptr;
    bool remainScaling = false;
    EventSubscriptions m_Subscriptions;
};

} // namespace Vedevuz

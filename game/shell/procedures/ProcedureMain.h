// The level procedure: the main menu and every level live here. Entering shows the kitchen of the
// current scene and opens the menu; play builds the conveyors; the level runs against a timer,
// burger after burger, with the perfect streak leading into Crazy phases; at time-up one revive
// may be offered; then the result board opens and leaving it re-enters through the scene change.
#pragma once

#include "framework/event/EventSubscriptions.h"
#include "game/data/HbTypes.h"
#include "game/level/ScoreHelper.h"
#include "game/shell/procedures/ProcedureBase.h"
#include "game/level/ResultData.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Vedevuz {

class ConveyorLayoutHelper;
class DRScene;
class GameEventArgs;
class GameTimeForm;
class UIFormLogic;

class ProcedureMain final : public ProcedureBase {
public:
    // The perfect burgers needed to start Crazy when the scene's CrazyIndex is 0 or less.
    static constexpr int kDefaultCrazyIndex = 5;
    // Seconds a watched revive advertisement adds.
    static constexpr float kReviveSeconds = 15.0f;

    ProcedureMain();
    ~ProcedureMain() override;

    std::string_view Name() const override { return "ProcedureMain"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    // The target board picked another scene.
    void ChangeGameScene(const DRScene& dRScene);

    // What a level is at, for the HUD, autoplay and tests.
    ConveyorLayoutHelper* Layout() const { return m_ConveyorLayoutHelper.get(); }
    float RemainingTime() const { return remainingTime; }
    int TotalScore() const { return hamburgTotalScore; }
    bool GameStarted() const { return gameStarted; }
    int PerfectProgress() const { return PerfectCount; }
    int CrazySettingCount() const { return perfectSettingCnt; }
    // The counts of the level so far as the result board gets them (before the score factor).
    ResultData CurrentResult() const { return {RealPerfectCount, SucCount, FailedCount, hamburgTotalScore}; }
    // The total handed to the result: the level's score times (ScoreFactor + 1 + the used conveyor
    // decoration's ScoreType), rounded half to even.
    int FinalScore() const;

    // Guide predicates of the level (guide step g, inner step i).
    // True for g = 0 or g > 3; for g in 1..3 only when g = 3 and i >= 0.
    static bool PerfectFlag();
    // False for g = 0; otherwise true when g != 5 and i >= 0.
    static bool IsInGuide();

private:
    void Reset();
    void LoadLevelInfo(const DRScene& scene);
    void ShowTimeChange(float num, bool increasement);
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
    int PerfectCount = 0;
    int RealPerfectCount = 0;
    int SucCount = 0;
    int FailedCount = 0;
    int CrazyPerfectCnt = 0;
    int mSceneId = 0;
    int hamburgTotalScore = 0;
    int perfectSettingCnt = kDefaultCrazyIndex;
    std::unique_ptr<ScoreHelper> scoreHelper;
    bool backToMainMenu = false;
    float remainingTime = 0.0f;
    std::optional<HbRangeFloat> addTimeRange;
    float reduceTime = 0.0f;
    bool gameStarted = false;
    bool gameOverShown = false;
    int score = 0;
    int scoreDelta = 0;
    UIFormLogic* m_GameTimeForm = nullptr;
    bool remainScaling = false;
    bool revived = false;
    float realTime = 0.0f;
    int m_ContinuousPerfect = 0;
    EventSubscriptions m_Subscriptions;
};

} // namespace Vedevuz

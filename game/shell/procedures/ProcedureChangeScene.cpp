/*
 * Clears away what the last scene left, requests the stage and waits for its load event. OnEnter
 * subscribes before it requests anything, and the handlers only record the outcome. OnUpdate polls
 * the completion flag, so the change of state happens in an update and not inside an event
 * handler. After a failure the flag stays false and the procedure remains active with the reason
 * in its failure list.
 */
#include "game/shell/procedures/ProcedureChangeScene.h"

#include "engine/core/Log.h"
#include "framework/event/FrameworkEvents.h"
#include "game/base/AssetUtility.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/data/DRScene.h"
#include "game/kitchen/ConveyorHelper.h"
#include "game/kitchen/DecorationHelper.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/procedures/MainMenu.h"
#include "game/shell/procedures/ProcedureMain.h"

namespace Vedevuz {

void ProcedureChangeScene::OnEnter(ProcedureOwner& owner) {
    m_IsChangeSceneComplete = false;
    m_Failures.clear();
    EventPool& events = GameEntry::Event();
    auto subscribe = [&](int id, void (ProcedureChangeScene::*handler)(const GameEventArgs&)) {
        // The stored callback copies the handler pointer, because the helper lambda and its
        // references end with OnEnter. A null handler makes a subscription that receives the event
        // and does nothing.
        m_Subscriptions.Add(events, id, [this, handler](const void*, const GameEventArgs& e) {
            if (handler != nullptr) (this->*handler)(e);
        });
    };
    subscribe(LoadSceneSuccessEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneSuccess);
    subscribe(LoadSceneFailureEventArgs::EventId(), &ProcedureChangeScene::OnLoadSceneFailure);
    subscribe(LoadSceneUpdateEventArgs::EventId(), nullptr);
    subscribe(LoadSceneDependencyAssetEventArgs::EventId(), nullptr);

    GameEntry::Sound().StopAllLoadingSounds();
    GameEntry::Sound().StopAllLoadedSounds();
    GameEntry::Entity().HideAllLoadingEntities();
    GameEntry::Entity().HideAllLoadedEntities();
    GameEntry::Scene().UnloadAllScenes();
    // The time scale outlives a scene, so a changed speed would otherwise carry over into the next
    // one.
    GameEntry::GetEngine().Loop().Time().TimeScale = 1.0f;

    m_ChangeToMenu = false;
    const int nextSceneId = owner.GetData(Constant::ProcedureData::NextSceneId);
    // ProcedureMain stores 0 when it leaves. No stage is loaded in that case: the next update
    // enters MainMenu, which puts the config's scene in place and comes back here.
    if (nextSceneId == 0) {
        m_ChangeToMenu = true;
        m_IsChangeSceneComplete = true;
        return;
    }
    const DRScene* scene = CurrentSceneOrFallback();
    if (scene == nullptr) {
        m_Failures.push_back("No scene to play: the table 'Scene' has no rows");
        return;
    }
    // The kitchen art loads alongside the stage; nothing waits for it.
    ConveyorHelper::LoadDeskConveyor(*scene);
    ConveyorHelper::LoadConveyor();
    DecorationHelper::LoadDecorations();
    // Passing this as user data lets the handlers tell their own request from other scene loads.
    GameEntry::Scene().LoadScene(AssetUtility::GetSceneAsset("Stage1"), Constant::AssetPriority::SceneAsset, this);
}

const DRScene* ProcedureChangeScene::CurrentSceneOrFallback() {
    const auto* scenes = GameEntry::DataTable().GetDataTable<DRScene>();
    if (scenes == nullptr) {
        Log::Error("The scene table is not loaded");
        return nullptr;
    }
    const int level = GameEntry::PersistentData().GetCurrentLevel();
    if (const DRScene* scene = scenes->GetDataRow(level)) return scene;
    const DRScene* lowest = scenes->MinIdDataRow();
    if (lowest == nullptr) {
        Log::Error("The scene table has no rows");
        return nullptr;
    }
    Log::Warning("Saved level " + std::to_string(level) + " has no row in table 'Scene'; playing scene " +
                 std::to_string(lowest->Id()) + " instead");
    // The replacement is saved because ProcedureMain looks up the current level itself, without a
    // fallback, and would find no row.
    GameEntry::PersistentData().SetCurrentLevel(lowest->Id());
    return lowest;
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& owner, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    if (!m_IsChangeSceneComplete) return;
    if (m_ChangeToMenu)
        owner.ChangeState<MainMenu>();
    else
        owner.ChangeState<ProcedureMain>();
}

// The callbacks hold this, and dropping them here keeps later scene events from changing a
// procedure that is no longer active.
void ProcedureChangeScene::OnLeave(ProcedureOwner& /*owner*/, bool /*isShutdown*/) {
    m_Subscriptions.Clear();
}

void ProcedureChangeScene::OnLoadSceneSuccess(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadSceneSuccessEventArgs&>(e);
    if (args.UserData == this) m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(const GameEventArgs& e) {
    const auto& args = static_cast<const LoadSceneFailureEventArgs&>(e);
    if (args.UserData != this) return;
    Log::Error("Start-up stopped: " + args.ErrorMessage);
    m_Failures.push_back(args.ErrorMessage);
}

} // namespace Vedevuz

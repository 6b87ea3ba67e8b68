// Clears sounds, stages and game speed, then either heads for the main menu (NextSceneId 0) or
// loads the level art and the stage "Stage1" and enters the level procedure.
#pragma once

#include "framework/event/EventSubscriptions.h"
#include "game/shell/procedures/ProcedureBase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vedevuz {

class GameEventArgs;
class DRScene;

class ProcedureChangeScene final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureChangeScene"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

    // The scene row of the player's current level; the lowest scene (with a log line) when the
    // saved level has no row.
    static const DRScene* CurrentSceneOrFallback();

    // Why the stage could not be loaded (the chain cannot go on); empty while all goes well.
    const std::vector<std::string>& Failures() const { return m_Failures; }

private:
    void OnLoadSceneSuccess(const GameEventArgs& e);
    void OnLoadSceneFailure(const GameEventArgs& e);

    bool m_ChangeToMenu = false;
    bool m_IsChangeSceneComplete = false;
    EventSubscriptions m_Subscriptions;
    std::vector<std::string> m_Failures;
};

} // namespace Vedevuz

/*
 * Stores the config's start scene before changing state, because ProcedureChangeScene reads
 * NextSceneId as it enters.
 */
#include "game/shell/procedures/MainMenu.h"

#include "game/base/Constant.h"
#include "game/base/GameEntry.h"
#include "game/shell/procedures/ProcedureChangeScene.h"

namespace Vedevuz {

void MainMenu::OnEnter(ProcedureOwner& owner) {
    owner.SetData(Constant::ProcedureData::NextSceneId, GameEntry::Config().GetInt("Scene.Main"));
    owner.ChangeState<ProcedureChangeScene>();
}

} // namespace Vedevuz

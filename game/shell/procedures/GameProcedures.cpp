/*
 * Creates one object of each procedure and hands its ownership to the manager. The procedures name
 * their successor only by type in ChangeState, so a new one needs an entry here before another can
 * change to it.
 */
#include "game/shell/procedures/GameProcedures.h"

#include "game/shell/procedures/MainMenu.h"
#include "game/shell/procedures/ProcedureChangeScene.h"
#include "game/shell/procedures/ProcedureCheckVersion.h"
#include "game/shell/procedures/ProcedureLaunch.h"
#include "game/shell/procedures/ProcedureMain.h"
#include "game/shell/procedures/ProcedurePreload.h"
#include "game/shell/procedures/ProcedureSplash.h"

namespace Vedevuz {

void RegisterGameProcedures(ProcedureManager& procedures) {
    procedures.Add(std::make_unique<ProcedureLaunch>());
    procedures.Add(std::make_unique<ProcedureSplash>());
    procedures.Add(std::make_unique<ProcedureCheckVersion>());
    procedures.Add(std::make_unique<ProcedurePreload>());
    procedures.Add(std::make_unique<ProcedureChangeScene>());
    procedures.Add(std::make_unique<MainMenu>());
    procedures.Add(std::make_unique<ProcedureMain>());
}

} // namespace Vedevuz

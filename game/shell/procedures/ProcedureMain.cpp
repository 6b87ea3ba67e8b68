#include "game/shell/procedures/ProcedureMain.h"

#include "engine/core/Log.h"
#include "game/progress/PersistentDataComponent.h"
#include "game/shell/GameEntry.h"

namespace Vedevuz {

void ProcedureMain::OnEnter(ProcedureOwner& /*owner*/) {
    Log::Info("Kitchen ready: scene " + std::to_string(GameEntry::PersistentData().GetCurrentLevel()));
}

} // namespace Vedevuz

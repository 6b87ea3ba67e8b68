/*
 * Leaves on its first update and keeps no state: EditorResourceMode alone decides between
 * ProcedurePreload and ProcedureCheckVersion.
 */
#include "game/shell/procedures/ProcedureSplash.h"

#include "game/base/GameEntry.h"
#include "game/shell/procedures/ProcedureCheckVersion.h"
#include "game/shell/procedures/ProcedurePreload.h"

namespace Vedevuz {

void ProcedureSplash::OnUpdate(ProcedureOwner& owner, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    if (GameEntry::Base().EditorResourceMode())
        owner.ChangeState<ProcedurePreload>();
    else
        owner.ChangeState<ProcedureCheckVersion>();
}

} // namespace Vedevuz

/*
 * Starts the resource initialisation on entry; its callback only raises a flag, which OnUpdate
 * turns into the change of procedure.
 */
#include "game/shell/procedures/ProcedureCheckVersion.h"

#include "game/base/GameEntry.h"
#include "game/shell/procedures/ProcedurePreload.h"

namespace Vedevuz {

void ProcedureCheckVersion::OnEnter(ProcedureOwner& /*owner*/) {
    m_InitResourcesComplete = false;
    m_Alive = std::make_shared<bool>(true);
    // The callback holds only a weak pointer, so the reset in OnLeave is enough to turn a late
    // completion into a no-op.
    std::weak_ptr<bool> alive = m_Alive;
    GameEntry::Resource().InitResources([this, alive] {
        if (!alive.expired()) OnInitResourcesComplete();
    });
}

void ProcedureCheckVersion::OnUpdate(ProcedureOwner& owner, float /*elapseSeconds*/, float /*realElapseSeconds*/) {
    if (m_InitResourcesComplete) owner.ChangeState<ProcedurePreload>();
}

void ProcedureCheckVersion::OnLeave(ProcedureOwner& /*owner*/, bool /*isShutdown*/) {
    m_Alive.reset();
}

} // namespace Vedevuz

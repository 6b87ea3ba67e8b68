// Initialises the packaged resources, then moves on to the preload. No version request is sent.
#pragma once

#include "game/shell/procedures/ProcedureBase.h"

namespace Vedevuz {

class ProcedureCheckVersion final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureCheckVersion"; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void RequestVersion() {}
    void OnInitResourcesComplete() { m_InitResourcesComplete = true; }

    bool m_InitResourcesComplete = false;
    // Guards the completion callback against a procedure left before it arrives.
    std::shared_ptr<bool> m_Alive;
};

} // namespace Vedevuz

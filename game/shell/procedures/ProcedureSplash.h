// The splash procedure: nothing to do; on to the resource check, or straight to the preload
// when assets are read directly from the asset folder.
#pragma once

#include "game/shell/procedures/ProcedureBase.h"

namespace Vedevuz {

class ProcedureSplash final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureSplash"; }
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
};

} // namespace Vedevuz

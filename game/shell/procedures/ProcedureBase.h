// The common base of the game's procedures over the framework's procedure.
#pragma once

#include "framework/procedure/ProcedureManager.h"

namespace Vedevuz {

class ProcedureBase : public FsmProcedure {
public:
    using ProcedureOwner = ProcedureManager;
};

} // namespace Vedevuz

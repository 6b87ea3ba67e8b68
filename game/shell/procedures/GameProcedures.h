// Registers every procedure of the game with a procedure manager.
#pragma once

#include "framework/procedure/ProcedureManager.h"

namespace Vedevuz {

void RegisterGameProcedures(ProcedureManager& procedures);

} // namespace Vedevuz

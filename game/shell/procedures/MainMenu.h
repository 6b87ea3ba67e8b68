// The pass-through procedure on the way back to the main menu: sets the next scene to the
// start scene of the config and changes the scene again.
#pragma once

#include "game/shell/procedures/ProcedureBase.h"

namespace Vedevuz {

class MainMenu final : public ProcedureBase {
public:
    std::string_view Name() const override { return "MainMenu"; }
    void OnEnter(ProcedureOwner& owner) override;
};

} // namespace Vedevuz

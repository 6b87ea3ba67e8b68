// The level procedure: the main menu and every level live here. This first version only marks
// the end of the start-up chain; the menu and the levels are built on top of it.
#pragma once

#include "game/shell/procedures/ProcedureBase.h"

namespace Vedevuz {

class ProcedureMain final : public ProcedureBase {
public:
    std::string_view Name() const override { return "ProcedureMain"; }
    void OnEnter(ProcedureOwner& owner) override;
};

} // namespace Vedevuz

// The top bun: an ingredient drawn with the top bun of the chosen burger style.
#pragma once

#include "game/kitchen/HamBurgResourceBase.h"

namespace Vedevuz {

class HamburgTop : public HamBurgResourceBase {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::HamburgTop;
    // As an ingredient, then takes the cached top-bun sprite when one is loaded.
    void OnShow(const std::any& userData) override;
};

} // namespace Vedevuz

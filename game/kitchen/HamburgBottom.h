// The bottom bun: an ingredient drawn with the bottom bun of the chosen burger style, in front
// of its plate (world z = -1).
#pragma once

#include "game/kitchen/HamBurgResourceBase.h"

namespace Vedevuz {

class HamburgBottom : public HamBurgResourceBase {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::HamburgBottom;
    // As an ingredient, then takes the cached bottom-bun sprite when loaded and moves to z = -1.
    void OnShow(const std::any& userData) override;
};

} // namespace Vedevuz

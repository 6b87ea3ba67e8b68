// Event record: an ingredient or flag (the sender) was shown with a plate as its parent; the
// plate whose entity id equals ParentId adopts it.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class PlateChildShownArgs final : public GameEventBase<PlateChildShownArgs> {
public:
    int ParentId = 0;
};

} // namespace Vedevuz

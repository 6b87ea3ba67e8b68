// Event record: the release clock has advanced one release interval: the next ingredient may go.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class ConveyorTickEvent final : public GameEventBase<ConveyorTickEvent> {};

} // namespace Vedevuz

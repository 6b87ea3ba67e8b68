// Event record: a conveyor piece has loaded its child entities, or a way path has been shown.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class ChildEntityShownArgs final : public GameEventBase<ChildEntityShownArgs> {};

} // namespace Vedevuz

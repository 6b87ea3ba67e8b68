// Event record: the player leaves the level from the pause dialog.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class ExitEventArgs final : public GameEventBase<ExitEventArgs> {};

} // namespace Vedevuz

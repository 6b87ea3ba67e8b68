// Event record: the main menu accepted the play button: the level may be built.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class GameStartEventArgs final : public GameEventBase<GameStartEventArgs> {};

} // namespace Vedevuz

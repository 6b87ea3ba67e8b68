// Event record: the player lifted the finger (fired once per lift by the release clock).
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class InputEndArgs final : public GameEventBase<InputEndArgs> {};

} // namespace Vedevuz

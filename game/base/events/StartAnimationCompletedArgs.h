// Event record: the main menu's start animation has finished.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class StartAnimationCompletedArgs final : public GameEventBase<StartAnimationCompletedArgs> {};

} // namespace Vedevuz

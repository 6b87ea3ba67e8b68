// Event record: the exhaust of the kitchen background has cleared a failed plate.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class ExhaustCompletedArgs final : public GameEventBase<ExhaustCompletedArgs> {};

} // namespace Vedevuz

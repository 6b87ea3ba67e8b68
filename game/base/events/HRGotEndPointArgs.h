// Event record: an ingredient (the sender) has passed the last point of its path onto the plate.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class HRGotEndPointArgs final : public GameEventBase<HRGotEndPointArgs> {};

} // namespace Vedevuz

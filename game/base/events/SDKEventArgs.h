// Event record: the host bridge reports something from the host (a completed rewarded video).
#pragma once

#include "framework/event/GameEventArgs.h"
#include "game/base/events/EventEnums.h"

namespace Vedevuz {

class SDKEventArgs final : public GameEventBase<SDKEventArgs> {
public:
    Vedevuz::SDKEventType EventType = Vedevuz::SDKEventType::AdCompleted;
};

} // namespace Vedevuz

// Event record: a screen animation or a form's closing has finished; EventType says which.
#pragma once

#include "framework/event/GameEventArgs.h"
#include "game/base/events/EventEnums.h"

namespace Vedevuz {

class AnimationBaseArgs final : public GameEventBase<AnimationBaseArgs> {
public:
    Vedevuz::AnimationEventType EventType = Vedevuz::AnimationEventType::DoorClosed;
};

} // namespace Vedevuz

// Event record: a plate has finished playing its success effect.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class SucEffectFinishedArgs final : public GameEventBase<SucEffectFinishedArgs> {};

} // namespace Vedevuz

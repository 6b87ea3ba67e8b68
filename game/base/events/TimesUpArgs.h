// Event record: the time-up banner has played.
// The kind and the sender are the whole message.
#pragma once

#include "framework/event/GameEventArgs.h"

namespace Vedevuz {

class TimesUpArgs final : public GameEventBase<TimesUpArgs> {};

} // namespace Vedevuz

// Writes a traced game event through the running game's trace recorder.
#include "game/base/TraceEvent.h"

#include "game/base/GameEntry.h"

namespace Vedevuz {

void TraceEvent(std::string_view event, const nlohmann::ordered_json& fields) {
    if (IsTracing()) GameEntry::Trace().Write(event, fields);
}

bool IsTracing() { return GameEntry::IsBound() && GameEntry::Trace().IsOpen(); }

} // namespace Vedevuz

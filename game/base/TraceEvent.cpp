// Writes a traced game event through the running game's trace recorder.
#include "game/base/TraceEvent.h"

#include "game/base/GameEntry.h"

namespace Vedevuz {

void TraceEvent(std::string_view event, const nlohmann::ordered_json& fields) {
    if (!GameEntry::IsBound()) return;
    TraceRecorder& trace = GameEntry::Trace();
    if (trace.IsOpen()) trace.Write(event, fields);
}

} // namespace Vedevuz

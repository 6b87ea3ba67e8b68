// One traced game event: a line of the run's trace (--trace) when it keeps one, nothing otherwise
// (nor before a game is bound to the access point).
#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

namespace Vedevuz {

void TraceEvent(std::string_view event, const nlohmann::ordered_json& fields = {});
// Whether TraceEvent writes anything: the fields of a frequent event are built only then.
bool IsTracing();

} // namespace Vedevuz

// Vibration through the host activity, gated by the vibrate setting.
#include "game/ui/ActivityHelper.h"

#include "engine/core/Log.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"

namespace Vedevuz {

bool ActivityHelper::CallHost(const std::string& methodName, std::span<const HostArgument> arguments) {
    if (GameEntry::IsBound() && GameEntry::Trace().IsOpen()) {
        auto args = nlohmann::ordered_json::array();
        for (const HostArgument& argument : arguments)
            std::visit([&args](const auto& value) { args.push_back(value); }, argument);
        GameEntry::Trace().Write("host_call", {{"method", methodName}, {"args", args}});
    }
    if (s_CurrentActivity == nullptr) return false;
    s_CurrentActivity->CallMethod(methodName, arguments);
    return true;
}

bool ActivityHelper::VibrationOn() {
    return GameEntry::Setting().GetBool(Constant::Setting::VibrateSwitch, kVibrateByDefault);
}

void ActivityHelper::Vibrate(int millisecond) {
    if (!VibrationOn()) return;
    // The one argument on the stack: a landing vibrates, and a list would be made at each.
    const HostArgument arguments[] = {millisecond};
    if (!CallHost(kVibrateMethod, arguments))
        Log::Debug("ActivityHelper: vibrate " + std::to_string(millisecond) + " ms (no host activity)");
}

} // namespace Vedevuz

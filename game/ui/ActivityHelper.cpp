// Vibration through the host activity, gated by the vibrate setting.
#include "game/ui/ActivityHelper.h"

#include "engine/core/Log.h"
#include "framework/trace/TraceRecorder.h"
#include "game/base/Constant.h"
#include "game/base/GameEntry.h"

namespace Vedevuz {

bool ActivityHelper::CallHost(const std::string& methodName, int argument) {
    if (GameEntry::IsBound() && GameEntry::Trace().IsOpen())
        GameEntry::Trace().Write("host_call", {{"method", methodName}, {"args", nlohmann::ordered_json::array({argument})}});
    if (s_CurrentActivity == nullptr) return false;
    s_CurrentActivity->CallMethod(methodName, argument);
    return true;
}

void ActivityHelper::Vibrate(int millisecond) {
    if (!GameEntry::Setting().GetBool(Constant::Setting::VibrateSwitch, false)) return;
    if (!CallHost(kVibrateMethod, millisecond))
        Log::Debug("ActivityHelper: vibrate " + std::to_string(millisecond) + " ms (no host activity)");
}

} // namespace Vedevuz

// Vibration through the host activity, gated by the vibrate setting.
#include "game/ui/ActivityHelper.h"

#include "engine/core/Log.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"

namespace Vedevuz {

void ActivityHelper::Vibrate(int millisecond) {
    if (!GameEntry::Setting().GetBool(Constant::Setting::VibrateSwitch, false)) return;
    if (s_CurrentActivity == nullptr) {
        Log::Debug("ActivityHelper: vibrate " + std::to_string(millisecond) + " ms (no host activity)");
        return;
    }
    s_CurrentActivity->CallMethod(VibrateMethod, millisecond);
}

} // namespace Vedevuz

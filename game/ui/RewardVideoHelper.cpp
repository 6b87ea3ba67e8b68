// Asking the host, or the desktop simulation, for a rewarded video.
#include "game/ui/RewardVideoHelper.h"

#include "engine/core/Log.h"
#include "game/base/events/SDKEventArgs.h"
#include "game/base/GameEntry.h"
#include "game/ui/ActivityHelper.h"

namespace Vedevuz {

bool RewardVideoHelper::IsAvailable() { return ActivityHelper::GetCurrentActivity() != nullptr || s_Simulated; }

bool RewardVideoHelper::ShowRewardVideo() {
    // The host's method takes one (unused) argument.
    if (ActivityHelper::CallHost(kShowRewardVideoMethod, 0)) return true;
    if (!s_Simulated) {
        Log::Warning("RewardVideoHelper: no host activity, so no rewarded video can be shown");
        return false;
    }
    auto& e = GameEntry::Event().Acquire<SDKEventArgs>();
    e.EventType = SDKEventType::AdCompleted;
    GameEntry::Event().Fire(nullptr, e);
    return true;
}

} // namespace Vedevuz

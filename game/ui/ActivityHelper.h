// The host activity as the screens reach it, and the vibration that the kitchen asks for.
#pragma once

#include "game/host/IHostActivity.h"

#include <initializer_list>
#include <span>
#include <string>

namespace Vedevuz {

class ActivityHelper {
public:
    static constexpr const char* kVibrateMethod = "vibrate";

    // The host activity, or null while none is registered.
    static IHostActivity* GetCurrentActivity() { return s_CurrentActivity; }
    // Registers the host activity (null: none); the caller keeps it alive while registered.
    static void SetCurrentActivity(IHostActivity* activity) { s_CurrentActivity = activity; }

    // Every call from the game to the host goes through here: it is written to the trace as
    // "host_call" with "method" and "args", then made when a host is registered. False without one.
    static bool CallHost(const std::string& methodName, std::span<const HostArgument> arguments);
    static bool CallHost(const std::string& methodName, std::initializer_list<HostArgument> arguments) {
        return CallHost(methodName, std::span<const HostArgument>(arguments.begin(), arguments.size()));
    }

    // Vibration is on until the player switches it off: the start-up writes this default.
    static constexpr bool kVibrateByDefault = true;
    // The setting "Setting.VibrateSwitch"; kVibrateByDefault when it was never stored.
    static bool VibrationOn();

    // When vibration is on (VibrationOn), calls the host's "vibrate" with the duration; without
    // a host the call is logged at debug level. Nothing when the setting is off.
    static void Vibrate(int millisecond);

private:
    static inline IHostActivity* s_CurrentActivity = nullptr;
};

} // namespace Vedevuz

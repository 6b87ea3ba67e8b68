// Timers in game time (or real time): a duration with a completion callback, once or looped.
#pragma once

#include <functional>
#include <vector>

namespace Vedevuz {

class TimerService {
public:
    using Callback = std::function<void()>;

    // Returns a handle (> 0). A looped timer fires every duration seconds, keeping the remainder;
    // several periods that pass in one update fire it that many times. A one-shot timer is gone
    // when its callback runs. A duration <= 0 (or not finite) is logged and refused (returns 0).
    // A timer added inside a callback starts counting with the next Update.
    int AddTimer(float duration, bool loop, bool realTime, Callback onComplete);
    // False when there is no such timer. A timer removed inside a callback never fires again.
    bool RemoveTimer(int handle);
    bool HasTimer(int handle) const;
    std::size_t Count() const;

    // Advances game-time timers by gameDeltaSeconds and real-time ones by realDeltaSeconds and
    // runs the callbacks that come due, in the order the timers were added.
    void Update(float gameDeltaSeconds, float realDeltaSeconds);

private:
    struct Timer {
        int Handle;
        double Duration;
        double Elapsed;
        bool Loop;
        bool RealTime;
        bool Removed;
        Callback OnComplete;
    };
    std::vector<Timer> m_Timers;
    int m_NextHandle = 1;
    bool m_Updating = false;
};

} // namespace Vedevuz

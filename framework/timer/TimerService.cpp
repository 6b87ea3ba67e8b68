// Timers counted in game or real time, advanced once per frame.
#include "framework/timer/TimerService.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Vedevuz {

namespace {

// Float frame lengths summed in double fall a hair short of a round duration (3000 frames of
// 0.02f are 59.9999987 s): a timer this close to its duration counts as due.
double Tolerance(double duration) { return 1e-6 * std::max(1.0, duration); }

double SafeDelta(float seconds) {
    return std::isfinite(seconds) && seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

} // namespace

int TimerService::AddTimer(float duration, bool loop, bool realTime, Callback onComplete) {
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        Log::Error("TimerService: a timer of " + std::to_string(duration) + " seconds was refused");
        return 0;
    }
    const int handle = m_NextHandle++;
    m_Timers.push_back({handle, static_cast<double>(duration), 0.0, loop, realTime, false, std::move(onComplete)});
    return handle;
}

bool TimerService::RemoveTimer(int handle) {
    auto it = std::find_if(m_Timers.begin(), m_Timers.end(),
                           [handle](const Timer& t) { return t.Handle == handle && !t.Removed; });
    if (it == m_Timers.end()) return false;
    // During an update the list is walked by index: mark now, erase at its end.
    if (m_Updating) it->Removed = true;
    else m_Timers.erase(it);
    return true;
}

bool TimerService::HasTimer(int handle) const {
    return std::any_of(m_Timers.begin(), m_Timers.end(),
                       [handle](const Timer& t) { return t.Handle == handle && !t.Removed; });
}

std::size_t TimerService::Count() const {
    return static_cast<std::size_t>(
        std::count_if(m_Timers.begin(), m_Timers.end(), [](const Timer& t) { return !t.Removed; }));
}

void TimerService::Update(float gameDeltaSeconds, float realDeltaSeconds) {
    if (m_Updating) {
        Log::Error("TimerService: Update was called from inside a timer callback; ignored");
        return;
    }
    const double gameDelta = SafeDelta(gameDeltaSeconds);
    const double realDelta = SafeDelta(realDeltaSeconds);
    m_Updating = true;
    struct UpdateScope {
        TimerService& Service;
        ~UpdateScope() {
            Service.m_Updating = false;
            std::erase_if(Service.m_Timers, [](const Timer& t) { return t.Removed; });
        }
    } scope{*this};

    // Timers added by callbacks sit beyond this count and start with the next update. Callbacks
    // may grow the vector, so every access goes through the index.
    const std::size_t count = m_Timers.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Timers[i].Removed) continue;
        m_Timers[i].Elapsed += m_Timers[i].RealTime ? realDelta : gameDelta;
        while (!m_Timers[i].Removed && m_Timers[i].Elapsed + Tolerance(m_Timers[i].Duration) >= m_Timers[i].Duration) {
            m_Timers[i].Elapsed -= m_Timers[i].Duration;
            if (!m_Timers[i].Loop) m_Timers[i].Removed = true;
            const Callback callback = m_Timers[i].OnComplete;
            if (callback) callback();
        }
    }
}

} // namespace Vedevuz

// Guards an unattended headless run against standing still: after every frame it looks at where
// the game stands (the procedure, the kitchen's mode and state, the open forms) and counts the
// forms opened and closed and the burgers finished; when none of that has changed for the limit
// in game seconds, the run is stuck and is stopped as failed, naming where it stood.
#pragma once

#include "framework/event/EventSubscriptions.h"

#include <string>

namespace Vedevuz {

class Framework;

class ProgressWatchdog {
public:
    // limitSeconds > 0: game seconds without progress after which the run is stuck.
    ProgressWatchdog(Framework& framework, double limitSeconds);
    ProgressWatchdog(const ProgressWatchdog&) = delete;
    ProgressWatchdog& operator=(const ProgressWatchdog&) = delete;

    // After a frame that advanced the game by seconds: true once the run is stuck (and stays so).
    bool Check(double seconds);
    // Where the game stood when it was found stuck: "procedure P, mode M, state S, open forms A, B".
    std::string Where() const;
    double LimitSeconds() const { return m_Limit; }

private:
    Framework& m_Framework;
    double m_Limit;
    EventSubscriptions m_Subscriptions;
    long long m_Events = 0;        // forms opened and closed, burgers finished
    // Where the game stood at the last progress (compared every frame, so without words).
    struct Standing {
        const void* Procedure = nullptr;
        int Mode = -1;
        int State = -1;
        long long Events = -1;
        bool operator==(const Standing&) const = default;
    };
    Standing m_Last;
    double m_StillSeconds = 0.0;   // game seconds since then
    bool m_Stuck = false;
};

} // namespace Vedevuz

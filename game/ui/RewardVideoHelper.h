// Rewarded videos as the advertisement offers ask for them: through the host activity's
// "ShowRewardVideo", or, on a desktop build started with simulated advertisements and no host,
// completed at once as if the video had been watched to the end.
#pragma once

namespace Vedevuz {

class RewardVideoHelper {
public:
    static constexpr const char* kShowRewardVideoMethod = "ShowRewardVideo";

    // Whether an offer can ask for a video: a host activity is registered, or videos are simulated.
    static bool IsAvailable();
    // With a host: calls its "ShowRewardVideo" (the host later reports the completion). Without
    // one but simulated: fires SDKEventArgs AdCompleted (queued), as the host bridge does for a
    // watched video. Returns false, doing nothing, when neither is there.
    static bool ShowRewardVideo();

    // The desktop switch for simulated videos (off at program start).
    static void SetSimulated(bool simulated) { s_Simulated = simulated; }
    static bool Simulated() { return s_Simulated; }

private:
    static inline bool s_Simulated = false;
};

} // namespace Vedevuz

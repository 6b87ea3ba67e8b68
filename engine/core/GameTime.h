// Frame time, fixed physics step and game time scale, and the loop that advances them
// the way game engines do: first the fixed steps that have come due, then the frame update.
#pragma once

#include <functional>

namespace Vedevuz {

struct GameTime {
    static constexpr float kFixedDeltaTime = 0.02f;

    float DeltaTime = 0.0f;          // scaled seconds of the current frame
    float UnscaledDeltaTime = 0.0f;  // real seconds of the current frame
    float FixedDeltaTime = kFixedDeltaTime;
    double Time = 0.0;               // scaled seconds since start
    double UnscaledTime = 0.0;       // real seconds since start
    double FixedTime = 0.0;          // scaled seconds covered by fixed steps
    float TimeScale = 1.0f;          // game speed; 0 stops game time and fixed steps
    long long FrameCount = 0;
};

class GameLoop {
public:
    // At most this many fixed steps run in one frame; the rest of the debt is dropped, so a slow
    // frame never spirals.
    static constexpr int kMaxFixedStepsPerFrame = 8;

    using Step = std::function<void(const GameTime&)>;

    GameTime& Time() { return m_Time; }
    const GameTime& Time() const { return m_Time; }

    // Advances one frame of realSeconds: updates the times, runs every due fixed step
    // (fixedStep sees DeltaTime = FixedDeltaTime) and then the frame update.
    void Advance(float realSeconds, const Step& fixedStep, const Step& frameUpdate);

private:
    GameTime m_Time;
    double m_FixedDebt = 0.0;
};

} // namespace Vedevuz

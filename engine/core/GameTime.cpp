// The frame loop: fixed steps that have come due, then the frame update.
#include "engine/core/GameTime.h"

#include <cmath>

namespace Vedevuz {

namespace {
// Debt this close below a whole step still pays for it, so float frame lengths that add up
// to a step (50 frames of 0.02 s) give exactly one step each.
constexpr double kStepEpsilon = 1e-6;
} // namespace

void GameLoop::Advance(float realSeconds, const Step& fixedStep, const Step& frameUpdate) {
    if (!(realSeconds > 0.0f) || !std::isfinite(realSeconds)) realSeconds = 0.0f;
    const float scale = std::isfinite(m_Time.TimeScale) && m_Time.TimeScale > 0.0f ? m_Time.TimeScale : 0.0f;
    const double scaled = static_cast<double>(realSeconds) * static_cast<double>(scale);

    ++m_Time.FrameCount;
    m_Time.UnscaledDeltaTime = realSeconds;
    m_Time.UnscaledTime += static_cast<double>(realSeconds);
    m_Time.Time += scaled;

    const double step = static_cast<double>(m_Time.FixedDeltaTime);
    if (step > 0.0) {
        m_FixedDebt += scaled;
        int steps = 0;
        while (m_FixedDebt + kStepEpsilon >= step && steps < kMaxFixedStepsPerFrame) {
            m_FixedDebt -= step;
            m_Time.FixedTime += step;
            m_Time.DeltaTime = m_Time.FixedDeltaTime;
            ++steps;
            if (fixedStep) fixedStep(m_Time);
        }
        if (m_FixedDebt < 0.0) m_FixedDebt = 0.0;
        // Over the cap: whole steps still owed are dropped, the part of a step is kept.
        if (m_FixedDebt + kStepEpsilon >= step) m_FixedDebt = std::fmod(m_FixedDebt, step);
    } else {
        m_FixedDebt = 0.0;
    }

    m_Time.DeltaTime = static_cast<float>(scaled);
    if (frameUpdate) frameUpdate(m_Time);
}

} // namespace Vedevuz

// Easing curves (the usual polynomial, sine, exponential, back, elastic and bounce families).
#include "engine/anim/Ease.h"

#include "engine/core/Math.h"

#include <cmath>

namespace Vedevuz {

namespace {

// Sets how far the back curves swing past their ends: with this value OutBack peaks at about 1.1,
// near t = 0.58.
constexpr float kBack = 1.70158f;
// Larger because InOutBack halves each of its two swings; they still reach about 0.1 beyond the
// ends.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of the same steepness that meet at 1. As n is d squared, the first gets there at
// t = 1 / 2.75, about 0.36. The later ones dip to 0.75, 0.9375 and 0.984375, so each rebound is a
// quarter of the one before. Changing one constant alone would open a jump between the pieces.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

struct Named {
    const char* Name;
    Ease Value;
};

// Read in both directions, by ParseEase and EaseName. An ease without a row here cannot be parsed
// and is named "Linear".
constexpr Named kNames[] = {
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic}, {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
};

} // namespace

// Maps progress to eased progress. The input is clamped, so time before the start or past the end
// gives the end values; the result is not, and the back and elastic curves leave the range 0 to 1.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    // The in-out curves squeeze the in curve into the first half and its mirror image into the
    // second, meeting at 0.5. Here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
    // The power only approaches zero (2^-10, about 0.001, at t = 0), so the start is set by hand;
    // OutExpo does the same at its end.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        if (t <= 0.0f || t >= 1.0f) return t;
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    // Falls to about -0.1 near t = 0.42 before it rises to 1.
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const float u = t - 1.0f;
        return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f
                        : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) * 0.5f;
    case Ease::InElastic: {
        // The ends are returned exactly, as the decaying swing is small there but not zero.
        if (t <= 0.0f || t >= 1.0f) return t;
        constexpr float c = 2.0f * kPi / 3.0f;
        // One swing lasts 0.3 of the duration. The shift of 10.75 puts the sine at -1 for t = 1,
        // so the curve arrives at exactly the end value.
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
        if (t <= 0.0f || t >= 1.0f) return t;
        constexpr float c = 2.0f * kPi / 3.0f;
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
        if (t <= 0.0f || t >= 1.0f) return t;
        constexpr float c = 2.0f * kPi / 4.5f;
        // Swings last 0.225 of the duration here. At t = 0.5 the sine is -1 and both branches give
        // 0.5, so the halves join without a jump.
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                        : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    // At t = 0.25 the first half takes OutBounce(0.5) = 0.765625 and returns (1 - 0.765625) / 2,
    // about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    return t;
}

// The match is exact, including case. An unknown or empty name gives no value, which leaves the
// choice of a fallback to the caller.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const Named& entry : kNames)
        if (name == entry.Name) return entry.Value;
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const Named& entry : kNames)
        if (entry.Value == ease) return entry.Name;
    return "Linear";
}

} // namespace Vedevuz

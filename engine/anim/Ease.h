// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1 for every curve;
// Back and Elastic overshoot in between).
#pragma once

#include <optional>
#include <string_view>

namespace Vedevuz {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The eased value of t (t is clamped to 0..1 first).
float Evaluate(Ease ease, float t);
// "OutBack" → Ease::OutBack; nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
const char* EaseName(Ease ease);

} // namespace Vedevuz

// The orthographic camera over the design screen and the UI canvas scaler.
#pragma once

#include "engine/objects/GameObject.h"

namespace Vedevuz {

class Camera : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Camera>(*this); }
    static constexpr float kDesignOrthographicSize = 9.6f;
    float OrthographicSize = kDesignOrthographicSize; // half the visible height in world units
};

// How a UI canvas scales the 1080 x 1920 reference layout: 0 matches the width, 1 the height.
class CanvasScaler : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CanvasScaler>(*this); }
    float ReferenceWidth = 1080.0f;
    float ReferenceHeight = 1920.0f;
    float MatchWidthOrHeight = 0.0f;
};

} // namespace Vedevuz

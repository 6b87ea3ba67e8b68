// The root UI canvas: matches the reference width on screens narrower than 9:16, else the height.
#pragma once

#include "engine/objects/Camera.h"

namespace Vedevuz {

class GameCanvas : public Component {
public:
    static constexpr float kDesignAspect = 0.5625f; // 9:16

    // The root canvas while one has started.
    static GameCanvas* Root() { return s_Root; }

    // Called when the canvas starts: becomes the root and sets the scaler's match.
    void Start(CanvasScaler& scaler, int screenWidth, int screenHeight);
    ~GameCanvas() override;

    // 0 (match width) below the design aspect, else 1 (match height).
    static float MatchForScreen(int screenWidth, int screenHeight);

private:
    static inline GameCanvas* s_Root = nullptr;
};

} // namespace Vedevuz

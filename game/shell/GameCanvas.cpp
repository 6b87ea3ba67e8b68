/*
 * Picks the canvas scaler's match from the screen shape and tracks the current root canvas.
 */
#include "game/shell/GameCanvas.h"

namespace Vedevuz {

float GameCanvas::MatchForScreen(int screenWidth, int screenHeight) {
    if (screenHeight <= 0) return 1.0f;
    const float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    // 1080 by 2400 gives 0.45, so 0; 1080 by 1920 gives exactly 0.5625, so 1.
    return aspect < kDesignAspect ? 0.0f : 1.0f;
}

void GameCanvas::Start(CanvasScaler& scaler, int screenWidth, int screenHeight) {
    s_Root = this;
    scaler.MatchWidthOrHeight = MatchForScreen(screenWidth, screenHeight);
}

GameCanvas::~GameCanvas() {
    // A later canvas may have become root; leave it registered.
    if (s_Root == this) s_Root = nullptr;
}

} // namespace Vedevuz

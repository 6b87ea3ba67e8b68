// Adapts the 10.8 x 19.2 world-unit design screen to the real screen's aspect: on screens
// narrower than the design both kitchen scales shrink by the same factor.
#pragma once

namespace Vedevuz {

class Camera;

class ResolutionAdapter {
public:
    static constexpr float DesignOrthoGraphicSize = 9.6f;
    static constexpr float DesignCameraWidth = 10.8f;

    static inline float HorizontalScale = 1.0f;
    static inline float VerticalScale = 1.0f;
    static inline float OrthoGraphicSize = 9.6f;
    static inline float CameraWidth = 10.8f;

    // Reads the main camera and the screen size; nothing without a main camera.
    static void Init();
    static void Init(const Camera* mainCamera, int screenWidth, int screenHeight);
    static float GetMinGameSceneWidth();
    // Back to the initial values (a new game context).
    static void Reset();
};

} // namespace Vedevuz

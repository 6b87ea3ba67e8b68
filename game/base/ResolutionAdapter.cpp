/*
 * Works out how many world units the camera shows across and shrinks the kitchen scales on narrow
 * screens. The results are static values, so Init has to run before they are read.
 */
#include "game/base/ResolutionAdapter.h"

#include "engine/objects/Camera.h"
#include "game/base/GameEntry.h"

#include <algorithm>

namespace Vedevuz {

void ResolutionAdapter::Init() {
    Engine& engine = GameEntry::GetEngine();
    Init(engine.MainCamera(), engine.Device().ScreenWidth, engine.Device().ScreenHeight);
}

void ResolutionAdapter::Init(const Camera* mainCamera, int screenWidth, int screenHeight) {
    // The height is a divisor below; on this return all values stay as they were.
    if (mainCamera == nullptr || screenHeight <= 0) return;
    OrthoGraphicSize = mainCamera->OrthographicSize;
    // The orthographic size is half the visible height, hence the doubling: 1080 x 2400 at size
    // 9.6 gives 0.45 * 19.2 = 8.64.
    CameraWidth = static_cast<float>(screenWidth) / static_cast<float>(screenHeight) * OrthoGraphicSize * 2.0f;
    if (CameraWidth <= DesignCameraWidth) {
        // A width of 8.64 gives 8.64 / 10.8 = 0.8 for both scales, which keeps proportions.
        HorizontalScale = CameraWidth / DesignCameraWidth;
        VerticalScale = HorizontalScale;
    }
}

float ResolutionAdapter::GetMinGameSceneWidth() {
    return std::min(CameraWidth, DesignCameraWidth);
}

void ResolutionAdapter::Reset() {
    HorizontalScale = 1.0f;
    VerticalScale = 1.0f;
    OrthoGraphicSize = DesignOrthoGraphicSize;
    CameraWidth = DesignCameraWidth;
}

} // namespace Vedevuz

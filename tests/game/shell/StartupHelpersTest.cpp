// Screen adaptation, canvas matching, the perfect-streak sound and device quality lookup.
#include "engine/objects/Camera.h"
#include "game/base/Constant.h"
#include "game/base/ResolutionAdapter.h"
#include "game/shell/DeviceModelConfig.h"
#include "game/shell/GameCanvas.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// Checks small start-up rules directly, without building a game context. Screen scaling and canvas
// matching both turn on the 9:16 design aspect, while the streak sound and the device quality are
// plain lookups with a fallback at their ends. ResolutionAdapter keeps its results in static
// members, so its tests reset them before each use.
TEST(ResolutionAdapter, NarrowScreensScaleBothAxesAndWideOnesKeepOne) {
    struct Case {
        int Width;
        int Height;
        float ExpectedScale;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f},          // the design aspect: camera width exactly 10.8
        {1080, 2400, 8.64f / 10.8f}, // a tall phone: 1080/2400 * 19.2 = 8.64 units wide
        {1440, 1920, 1.0f},          // wider than the design: both stay 1
    };
    for (const Case& c : cases) {
        // Clears the result of the previous case, which Init would otherwise start from.
        ResolutionAdapter::Reset();
        GameObject cameraObject("Main Camera");
        const Camera& camera = cameraObject.AddComponent<Camera>();
        ResolutionAdapter::Init(&camera, c.Width, c.Height);
        EXPECT_FLOAT_EQ(ResolutionAdapter::HorizontalScale, c.ExpectedScale) << c.Width << "x" << c.Height;
        EXPECT_FLOAT_EQ(ResolutionAdapter::VerticalScale, ResolutionAdapter::HorizontalScale);
        // The width is capped at the design's 10.8: the tall phone keeps its 8.64, while 1440x1920
        // shows 14.4 units and still gives 10.8.
        EXPECT_FLOAT_EQ(ResolutionAdapter::GetMinGameSceneWidth(), std::min(ResolutionAdapter::CameraWidth, 10.8f));
    }
    ResolutionAdapter::Reset();
}

TEST(ResolutionAdapter, WithoutCameraNothingChanges) {
    ResolutionAdapter::Reset();
    // With a camera this screen would be 1.92 units wide. Without one, the values set by Reset
    // remain.
    ResolutionAdapter::Init(nullptr, 100, 1000);
    EXPECT_FLOAT_EQ(ResolutionAdapter::CameraWidth, 10.8f);
    EXPECT_FLOAT_EQ(ResolutionAdapter::HorizontalScale, 1.0f);
}

TEST(GameCanvas, MatchesHeightFromExactlyNineBySixteenAndWidthBelow) {
    // The limit itself belongs to the height side, since 9/16 is exactly 0.5625.
    EXPECT_EQ(GameCanvas::MatchForScreen(1080, 1920), 1.0f); // 0.5625
    EXPECT_EQ(GameCanvas::MatchForScreen(560, 1000), 0.0f);  // 0.56
    EXPECT_EQ(GameCanvas::MatchForScreen(1200, 1920), 1.0f);

    GameObject canvasObject("Canvas");
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    {
        auto& canvas = canvasObject.AddComponent<GameCanvas>();
        canvas.Start(scaler, 560, 1000);
        EXPECT_EQ(GameCanvas::Root(), &canvas);
        // Start writes the match value into the scaler it is given; 560x1000 is 0.56, just below
        // the limit, so it matches width.
        EXPECT_EQ(scaler.MatchWidthOrHeight, 0.0f);
    }
}

TEST(PerfectSound, StreakLengthPicksTheSound) {
    // Streaks up to 1, negative ones included, share sound 16. From there the id is the count plus
    // 15, so 3 gives 18, until 7 and above stay at 22.
    const std::pair<int, int> cases[] = {{-3, 16}, {0, 16}, {1, 16}, {2, 17}, {3, 18}, {6, 21}, {7, 22}, {100, 22}};
    for (const auto& [count, sound] : cases) EXPECT_EQ(Constant::Sound::GetPerfectSoundId(count), sound) << count;
}

TEST(DeviceModelConfig, FirstExactModelMatchWinsElseFastest) {
    DeviceModelConfig config;
    std::string error;
    ASSERT_TRUE(config.Parse(R"({"DeviceModels":[
        {"DeviceName":"A","ModelName":"Phone X","QualityLevel":4},
        {"DeviceName":"B","ModelName":"Phone X","QualityLevel":1},
        {"DeviceName":"C","ModelName":"Tablet","QualityLevel":2}]})", error))
        << error;
    // Two entries name this model, with levels 4 and 1, and the earlier one decides.
    EXPECT_EQ(config.GetDefaultQualityLevel("Phone X"), QualityLevelType::Beautiful);
    // The comparison is case-sensitive, so this spelling counts as unknown.
    EXPECT_EQ(config.GetDefaultQualityLevel("phone x"), QualityLevelType::Fastest);
    EXPECT_EQ(config.GetDefaultQualityLevel("Unknown"), QualityLevelType::Fastest);

    // Level 9 is out of range, and the error gives the position of the entry as well as the field.
    EXPECT_FALSE(config.Parse(R"({"DeviceModels":[{"ModelName":"Z","QualityLevel":9}]})", error));
    EXPECT_NE(error.find("DeviceModels[0].QualityLevel"), std::string::npos) << error;
    // A failed parse keeps the list it had.
    EXPECT_EQ(config.GetDeviceModels().size(), 3u);
}

} // namespace
} // namespace Vedevuz

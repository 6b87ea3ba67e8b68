// Rect transforms: anchors, pivot and size against the parent, the canvas scaler on the design
// and tall screens, and the placement of nested elements on screen.
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

namespace Vedevuz {
namespace {

// x and y are the lower left corner when y points up, as in the layout space used here. The
// tolerance of 0.001 units absorbs float rounding.
void ExpectRect(const UIRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

struct AnchorCase {
    const char* Name;
    Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, Position;
    UIRect Expected; // in the parent's space; the parent is (-500, -1000) 1000 x 2000
};

TEST(RectTransformTest, AnchorsPivotAndSizeAgainstTheParent) {
    const UIRect parent{-500.0f, -1000.0f, 1000.0f, 2000.0f};
    // For "top left corner" the anchor lies at (-500, 1000) and the offset moves it to (-480,
    // 980). Pivot (0, 1) puts the rectangle's top left there, so its lower edge is 980 - 150 =
    // 830. For "stretch inset" the anchors span 1000 and the size delta adds -100, which gives a
    // width of 900 centred on 0, from -450.
    const AnchorCase cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 100.0f}, {0.0f, 0.0f}, {-100.0f, -50.0f, 200.0f, 100.0f}},
        {"centre moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 100.0f}, {30.0f, -40.0f}, {-70.0f, -90.0f, 200.0f, 100.0f}},
        {"top left corner", {0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {300.0f, 150.0f}, {20.0f, -20.0f}, {-480.0f, 830.0f, 300.0f, 150.0f}},
        {"stretch", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {-500.0f, -1000.0f, 1000.0f, 2000.0f}},
        {"stretch inset", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-100.0f, -200.0f}, {0.0f, 0.0f}, {-450.0f, -900.0f, 900.0f, 1800.0f}},
        {"top band", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, 240.0f}, {0.0f, 0.0f}, {-500.0f, 760.0f, 1000.0f, 240.0f}},
        {"bottom right pivot", {1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, {100.0f, 100.0f}, {-10.0f, 10.0f}, {390.0f, -990.0f, 100.0f, 100.0f}},
    };
    for (const AnchorCase& c : cases) {
        // A fresh object for each case, so no anchor or offset carries over from the one before.
        GameObject object(c.Name);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(c.AnchorMin);
        rect.SetAnchorMax(c.AnchorMax);
        rect.SetPivot(c.Pivot);
        rect.SetSizeDelta(c.SizeDelta);
        rect.SetAnchoredPosition(c.Position);
        // ExpectRect reports failures at its own lines, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(c.Name);
        ExpectRect(rect.ComputeRect(parent), c.Expected.x, c.Expected.y, c.Expected.w, c.Expected.h);
    }
}

TEST(RectTransformTest, AnchoredPositionIsTheLocalPosition) {
    GameObject object("Element");
    // Set before the component is added: the anchored position is read from the transform's x and
    // y, not reset by the new component. Writing it back changes only x and y, so z stays 7 and
    // keeps its depth.
    object.LocalTransform().LocalPosition = {5.0f, 6.0f, 7.0f};
    auto& rect = object.AddComponent<RectTransform>();
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{5.0f, 6.0f}));
    rect.SetAnchoredPosition({-1.0f, 2.0f});
    EXPECT_EQ(object.LocalTransform().LocalPosition, (Vector3{-1.0f, 2.0f, 7.0f}));
    // Stretching also zeroes the size delta and the position, since either one left over would
    // shift or inset the element from its parent's edges.
    rect.StretchToParent();
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect.AnchorMax(), (Vector2{1.0f, 1.0f}));
    EXPECT_EQ(rect.SizeDelta(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0.0f, 0.0f}));
}

struct ScalerCase {
    int Width, Height;
    float Match, Expected;
};

TEST(RectTransformTest, CanvasScalerBlendsWidthAndHeightRatios) {
    // The expected values follow from a design size of 1080 x 1920: match 0 takes the width ratio,
    // match 1 the height ratio. In between the blend is geometric: 1440 x 1920 has ratios 1.333
    // and 1, and at 0.5 gives sqrt(1.333), about 1.155, not the average 1.167.
    const ScalerCase cases[] = {
        {1080, 1920, 0.0f, 1.0f}, {1080, 1920, 1.0f, 1.0f},  {540, 960, 0.5f, 0.5f},
        {1080, 2340, 0.0f, 1.0f}, {1080, 2340, 1.0f, 2340.0f / 1920.0f},
        {1440, 1920, 0.5f, std::sqrt(1440.0f / 1080.0f)},
    };
    CanvasScaler scaler;
    for (const ScalerCase& c : cases) {
        scaler.MatchWidthOrHeight = c.Match;
        EXPECT_NEAR(UILayout::ScaleFactor(&scaler, {c.Width, c.Height}), c.Expected, 1e-5f) << c.Width << "x" << c.Height << " match " << c.Match;
    }
    // A canvas without a scaler uses one layout unit per pixel.
    EXPECT_EQ(UILayout::ScaleFactor(nullptr, {500, 500}), 1.0f);
}

// A top bar anchored to the top edge stays on the top edge of a tall screen, and a centred
// panel stays centred, with the width matched (scale 1).
TEST(RectTransformTest, TallScreenKeepsTopAnchoredElementsAtTheTop) {
    GameObject root("Root");
    GameObject& canvasObject = root.AddChild("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<CanvasScaler>().MatchWidthOrHeight = 0.0f;
    GameObject& top = canvasObject.AddChild("Panel_Time");
    auto& topRect = top.AddComponent<RectTransform>();
    // The anchors span the full width of the top edge and the pivot sits on the bar's own top, so
    // its 200 units hang down from that edge at any screen height.
    topRect.SetAnchorMin({0.0f, 1.0f});
    topRect.SetAnchorMax({1.0f, 1.0f});
    topRect.SetPivot({0.5f, 1.0f});
    topRect.SetSizeDelta({0.0f, 200.0f});
    GameObject& centre = canvasObject.AddChild("Panel_Continue");
    // Only the size is set: the panel relies on the default anchors and pivot being centred.
    centre.AddComponent<RectTransform>().SetSizeDelta({600.0f, 400.0f});

    for (int height : {1920, 2340}) {
        const auto elements = UILayout::Collect(root, {1080, height});
        // The canvas comes first, then its children in the order they were added. The assertion
        // stops the test before the indexing below could run past the end.
        ASSERT_EQ(elements.size(), 3u);
        const UIElement& bar = elements[1];
        EXPECT_EQ(bar.Object, &top);
        const Vector2 barCentre = bar.ScreenCentre();
        // Screen y counts down from the top, so the middle of a 200 pixel bar is at 100 for both
        // heights.
        EXPECT_NEAR(barCentre.y, 100.0f, 1e-3f) << height;
        EXPECT_NEAR(bar.ScreenSizeOf().x, 1080.0f, 1e-3f);
        const UIElement& panel = elements[2];
        EXPECT_NEAR(panel.ScreenCentre().y, static_cast<float>(height) * 0.5f, 1e-3f);
        EXPECT_NEAR(panel.ScreenSizeOf().x, 600.0f, 1e-3f);
    }
    const std::optional<UIRect> local = UILayout::LocalRectOf(top, {1080, 2340});
    ASSERT_TRUE(local.has_value());
    // The local rectangle is measured from the element's own pivot. With pivot (0.5, 1), the 1080
    // x 200 bar runs from -540 to 540 across and from -200 to 0 in height.
    ExpectRect(*local, -540.0f, -200.0f, 1080.0f, 200.0f);
    EXPECT_FALSE(UILayout::LocalRectOf(root, {1080, 1920}).has_value()) << "not under a canvas";
}

// Children are placed inside the parent's rectangle after its scale and rotation.
TEST(RectTransformTest, NestedElementsFollowParentScaleAndRotation) {
    GameObject root("Root");
    GameObject& canvasObject = root.AddChild("Canvas");
    // No scaler is added, so the scale is 1 and the centre of the 1080 x 1920 screen is at (540,
    // 960).
    canvasObject.AddComponent<Canvas>();
    GameObject& parent = canvasObject.AddChild("Parent");
    parent.AddComponent<RectTransform>().SetSizeDelta({400.0f, 400.0f});
    parent.LocalTransform().LocalScale = {0.5f, 0.5f, 1.0f};
    parent.LocalTransform().LocalRotation = Quaternion::FromEulerZ(90.0f);
    GameObject& child = parent.AddChild("Child");
    auto& childRect = child.AddComponent<RectTransform>();
    // Both anchors share one point, the middle of the parent's right edge, so the size delta is
    // the child's whole size.
    childRect.SetAnchorMin({1.0f, 0.5f});
    childRect.SetAnchorMax({1.0f, 0.5f});
    childRect.SetSizeDelta({100.0f, 50.0f});

    const auto elements = UILayout::Collect(root, {1080, 1920});
    ASSERT_EQ(elements.size(), 3u);
    const UIElement& placed = elements[2];
    // The child sits on the parent's right edge (200 units from its pivot), which turns to the
    // top and halves: 100 pixels above the centre.
    EXPECT_NEAR(placed.ScreenCentre().x, 540.0f, 1e-3f);
    // Up in the layout means a smaller y on screen: 960 - 100 = 860.
    EXPECT_NEAR(placed.ScreenCentre().y, 860.0f, 1e-3f);
    // The size is measured along the child's own axes. The parent's scale halves 100 x 50 to 50 x
    // 25, and the quarter turn does not swap width and height.
    EXPECT_NEAR(placed.ScreenSizeOf().x, 50.0f, 1e-3f);
    EXPECT_NEAR(placed.ScreenSizeOf().y, 25.0f, 1e-3f);
    EXPECT_NEAR(placed.ScreenRotationDegrees(), -90.0f, 1e-3f) << "counter-clockwise in the layout is anticlockwise on screen";
}

} // namespace
} // namespace Vedevuz

// The UI hit test: topmost raycast target by canvas order and tree order, blocking by canvas
// groups and active state, clicks through buttons and toggles, and the pointer router.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIHitTest.h"
#include "UITestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Testing::AddBox;
using Testing::AddCanvas;

// Input reports points from the bottom left: the screen centre is (540, 960).
constexpr Vector2 kCentre{540.0f, 960.0f};

class UIHitTestFixture : public testing::Test {
protected:
    UIHitTestFixture() {
        GameObject& low = AddCanvas(root, "Low", 0);
        back = &AddBox(low, "Back", {0.0f, 0.0f}, {600.0f, 600.0f});
        GameObject& high = AddCanvas(root, "High", 10);
        front = &AddBox(high, "Front", {0.0f, 0.0f}, {200.0f, 200.0f});
        // Built after High in the tree but in a canvas ordered below it.
        GameObject& lowLater = AddCanvas(root, "LowLater", 5);
        middle = &AddBox(lowLater, "Middle", {0.0f, 0.0f}, {400.0f, 400.0f});
    }
    GameObject root{"Root"};
    GameObject* back = nullptr;
    GameObject* middle = nullptr;
    GameObject* front = nullptr;
};

TEST_F(UIHitTestFixture, TopmostTargetFollowsCanvasOrder) {
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), front);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre + Vector2{150.0f, 0.0f}), middle);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre + Vector2{250.0f, 250.0f}), back);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre + Vector2{350.0f, 0.0f}), nullptr);
    EXPECT_FALSE(UIHitTest::IsPointerOverUI(root, {10.0f, 10.0f}));
    EXPECT_TRUE(UIHitTest::IsPointerOverUI(root, kCentre));
}

TEST_F(UIHitTestFixture, InactiveNonBlockingAndNonTargetElementsLetTouchesThrough) {
    front->SetActive(false);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), middle);
    front->SetActive(true);

    auto& group = front->Parent()->AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), middle);
    // A group that ignores its parents blocks again.
    auto& own = front->AddComponent<CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), front);
    own.SetIgnoreParentGroups(false);

    middle->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), back);
    middle->GetComponent<Image>()->SetRaycastTarget(true);
    middle->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), back);

    // A transparent group still blocks, as an invisible full-screen mask must.
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0.0f);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), front);

    // A disabled raycaster on a canvas makes its elements transparent to touches.
    front->Parent()->AddComponent<GraphicRaycaster>().SetEnabled(false);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), back);
}

TEST_F(UIHitTestFixture, TextsAreTargetsUnlessTurnedOff) {
    GameObject& top = AddCanvas(root, "Top", 100);
    GameObject& label = top.AddChild("Label");
    label.AddComponent<RectTransform>().SetSizeDelta({100.0f, 100.0f});
    auto& text = label.AddComponent<UIText>("Go");
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), &label);
    text.SetRaycastTarget(false);
    EXPECT_EQ(UIHitTest::Raycast(root, kCentre), front);
}

TEST_F(UIHitTestFixture, ClickReachesTheButtonOfTheTargetOrItsAncestor) {
    auto& button = front->Parent()->AddComponent<Button>(); // on the canvas object above the image
    int clicks = 0;
    button.OnClick().AddListener([&] { ++clicks; });
    EXPECT_TRUE(UIHitTest::Click(root, kCentre));
    EXPECT_EQ(clicks, 1);

    // A click on another element does not reach it.
    EXPECT_FALSE(UIHitTest::Click(root, kCentre + Vector2{250.0f, 250.0f}));
    EXPECT_EQ(clicks, 1);

    button.SetInteractable(false);
    EXPECT_FALSE(UIHitTest::Click(root, kCentre));
    button.SetInteractable(true);
    front->Parent()->AddComponent<CanvasGroup>().SetInteractable(false);
    EXPECT_FALSE(UIHitTest::Click(root, kCentre)) << "a non-interactable group stops clicks";
    EXPECT_EQ(clicks, 1);
}

TEST(ButtonTest, BoundMethodSurvivesRemovedListenersAndRunsFirst) {
    GameObject object("Button_Play");
    auto& button = object.AddComponent<Button>();
    std::vector<std::string> calls;
    button.SetBoundClick([&] { calls.push_back("bound"); });
    button.OnClick().AddListener([&] { calls.push_back("old"); });
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener([&] {
        calls.push_back("new");
        button.OnClick().RemoveAllListeners(); // a listener may clear the list while it runs
        button.OnClick().AddListener([&] { calls.push_back("later"); });
    });
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls, (std::vector<std::string>{"bound", "new"}));
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(calls.back(), "later");
    object.SetActive(false);
    EXPECT_FALSE(button.Click());
}

TEST(UIPointerRouterTest, ClickOnlyWhenReleasedOverThePressedControl) {
    GameObject root("Root");
    GameObject& canvas = AddCanvas(root, "Canvas", 0);
    GameObject& a = AddBox(canvas, "A", {-200.0f, 0.0f}, {200.0f, 200.0f});
    GameObject& b = AddBox(canvas, "B", {200.0f, 0.0f}, {200.0f, 200.0f});
    int aClicks = 0;
    int bClicks = 0;
    a.AddComponent<Button>().OnClick().AddListener([&] { ++aClicks; });
    b.AddComponent<Button>().OnClick().AddListener([&] { ++bClicks; });

    UIPointerRouter router;
    EXPECT_TRUE(router.Press(root, kCentre + Vector2{-200.0f, 0.0f}));
    EXPECT_TRUE(router.Release(root, kCentre + Vector2{-190.0f, 5.0f}));
    EXPECT_EQ(aClicks, 1);

    router.Press(root, kCentre + Vector2{-200.0f, 0.0f});
    router.Release(root, kCentre + Vector2{200.0f, 0.0f});
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 0);

    EXPECT_FALSE(router.Press(root, {5.0f, 5.0f})) << "a press beside the UI belongs to the kitchen";
    EXPECT_FALSE(router.Release(root, {5.0f, 5.0f}));

    // The pressed button is destroyed before the release: nothing is clicked, nothing breaks.
    router.Press(root, kCentre + Vector2{200.0f, 0.0f});
    canvas.DestroyChild(b);
    router.Release(root, kCentre + Vector2{200.0f, 0.0f});
    EXPECT_EQ(bClicks, 0);
}

// The router lays the UI out into lists it keeps from press to press: each press sees the UI
// as it is now, never an element of the layout before.
TEST(UIPointerRouterTest, EachPressSeesTheUIAsItIsNow) {
    GameObject root("Root");
    GameObject& canvas = AddCanvas(root, "Canvas", 0);
    GameObject& a = AddBox(canvas, "A", {-200.0f, 0.0f}, {200.0f, 200.0f});
    int aClicks = 0;
    a.AddComponent<Button>().OnClick().AddListener([&] { ++aClicks; });
    const Vector2 onA = kCentre + Vector2{-200.0f, 0.0f};
    const Vector2 onB = kCentre + Vector2{200.0f, 0.0f};

    UIPointerRouter router;
    EXPECT_TRUE(router.Press(root, onA));
    EXPECT_TRUE(router.Release(root, onA));
    EXPECT_EQ(aClicks, 1);

    // A is switched off: the next press at its place meets nothing.
    a.SetActive(false);
    EXPECT_FALSE(router.Press(root, onA)) << "the press hit an element of the earlier layout";
    EXPECT_FALSE(router.Release(root, onA));
    EXPECT_EQ(aClicks, 1);

    // B appears, its text the only target: a press finds it, and after it is destroyed it is gone.
    GameObject& b = canvas.AddChild("B");
    auto& rect = b.AddComponent<RectTransform>();
    rect.SetSizeDelta({200.0f, 200.0f});
    rect.SetAnchoredPosition({200.0f, 0.0f});
    b.AddComponent<UIText>().SetRaycastTarget(true);
    EXPECT_TRUE(router.Press(root, onB));
    router.Release(root, onB);
    canvas.DestroyChild(b);
    EXPECT_FALSE(router.Press(root, onB));
    router.Release(root, onB);

    // A back on, pressed there and released over the empty place of B: no click.
    a.SetActive(true);
    EXPECT_TRUE(router.Press(root, onA));
    EXPECT_TRUE(router.Release(root, onB)) << "the press began over the UI";
    EXPECT_EQ(aClicks, 1);
    EXPECT_TRUE(router.Press(root, onA));
    EXPECT_TRUE(router.Release(root, onA));
    EXPECT_EQ(aClicks, 2);
}

TEST(UIPointerRouterTest, DraggingAScrollViewMovesItInsteadOfClicking) {
    GameObject root("Root");
    GameObject& canvas = AddCanvas(root, "Canvas", 0);
    GameObject& view = AddBox(canvas, "ScrollView", {0.0f, 0.0f}, {1000.0f, 400.0f});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContentPath("Content");
    GameObject& content = view.AddChild("Content");
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchorMin({0.0f, 0.0f});
    contentRect.SetAnchorMax({0.0f, 1.0f});
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetSizeDelta({3000.0f, 0.0f});
    // The page sits under the press point, at the content's x = 500 (the viewport centre).
    GameObject& page = AddBox(content, "Page", {-1000.0f, 0.0f}, {100.0f, 100.0f});
    int clicks = 0;
    page.AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
    std::vector<std::string> hooks;
    scroll.OnBeginDrag().AddListener([&](Vector2) { hooks.push_back("begin"); });
    scroll.OnEndDrag().AddListener([&](Vector2) { hooks.push_back("end"); });

    // The layout finds the overhang: 3000 - 1000.
    UILayout::Collect(root, {});
    EXPECT_EQ(scroll.ScrollableExtent(), (Vector2{2000.0f, 0.0f}));

    UIPointerRouter router;
    router.Press(root, kCentre);
    router.Move(root, kCentre + Vector2{-5.0f, 0.0f}); // within the threshold: still a tap
    EXPECT_TRUE(hooks.empty());
    router.Move(root, kCentre + Vector2{-505.0f, 0.0f});
    EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.25f, 1e-5f);
    router.Release(root, kCentre + Vector2{-505.0f, 0.0f});
    EXPECT_EQ(hooks, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(clicks, 0);

    // At 0.25 the content's left edge sits 500 units left of the viewport's.
    const auto elements = UILayout::Collect(root, {});
    for (const UIElement& element : elements)
        if (element.Object == &content) {
            EXPECT_NEAR(element.LocalToScreen.Apply(element.LocalRect.Min()).x, 40.0f - 500.0f, 1e-2f);
        }
}

} // namespace
} // namespace Vedevuz

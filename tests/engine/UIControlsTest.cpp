// Slider, toggle and toggle group, scroll view: values, notifications and what they move.
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Vedevuz {
namespace {

// Drives each control through its public calls and checks the stored value, the notifications sent
// and what the control moves or switches. The slider and the toggles reach their child objects by
// path, so the children are built and the paths set before the first value change. The slider and
// scroll view cases stand alone, while the toggle cases share a fixture whose listeners append to
// one log, which makes the order of notifications checkable.
TEST(SliderTest, ValueIsClampedNotifiedOnChangeAndMovesTheFill) {
    GameObject object("Slider_Target");
    GameObject& fill = object.AddChild("Fill Area").AddChild("Fill");
    auto& fillRect = fill.AddComponent<RectTransform>();
    auto& slider = object.AddComponent<Slider>();
    slider.SetFillRectPath("Fill Area/Fill");
    std::vector<float> seen;
    int bound = 0;
    slider.OnValueChanged().AddListener([&](float v) { seen.push_back(v); });
    slider.SetBoundValueChanged([&] { ++bound; });

    slider.SetValue(0.25f);
    EXPECT_EQ(fillRect.AnchorMin(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(fillRect.AnchorMax(), (Vector2{0.25f, 1.0f}));
    slider.SetValue(0.25f); // no change, no notification
    slider.SetValue(7.0f);
    // NaN is stored as 0. The 7 before it was clamped to 1, so this counts as a change and gives
    // the third entry in seen.
    slider.SetValue(std::nanf(""));
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_EQ(bound, 3);
    // The silent setter skips the listeners but still moves the fill.
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(fillRect.AnchorMax().x, 0.5f);

    slider.SetRange(10.0f, 0.0f); // swapped
    EXPECT_EQ(slider.MinValue(), 0.0f);
    EXPECT_EQ(slider.MaxValue(), 10.0f);
    slider.SetWholeNumbers(true);
    slider.SetValue(3.6f);
    EXPECT_EQ(slider.Value(), 4.0f);
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.4f);
    // The fill now grows from the right edge: 3.6 was rounded to 4, 4 of 10 is 0.4, so it spans
    // from 1 - 0.4 = 0.6 to 1.
    slider.SetDirection(SliderDirection::RightToLeft);
    slider.UpdateVisuals();
    EXPECT_FLOAT_EQ(fillRect.AnchorMin().x, 0.6f);
    EXPECT_EQ(fillRect.AnchorMax().x, 1.0f);
}

class ToggleGroupTest : public testing::Test {
protected:
    ToggleGroupTest() {
        group = &root.AddComponent<ToggleGroup>();
        for (const char* name : {"A", "B", "C"}) {
            GameObject& child = root.AddChild(name);
            child.AddChild("Checkmark");
            Toggle& toggle = child.AddComponent<Toggle>();
            toggle.SetGrouped(true);
            toggle.SetGraphicPath("Checkmark");
            // name is captured as a pointer to a string literal, which outlives the loop, so the
            // listener can use it later.
            toggle.OnValueChanged().AddListener([this, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
            toggles.push_back(&toggle);
        }
    }
    GameObject root{"Group"};
    ToggleGroup* group = nullptr;
    // Borrowed pointers into the tree under root. Destroying a child leaves its entry dangling.
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
};

TEST_F(ToggleGroupTest, TurningOneOnTurnsTheOthersOff) {
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    // A's listener runs before B's own: the group turns the old toggle off first.
    EXPECT_EQ(log, (std::vector<std::string>{"A+", "A-", "B+"}));
    EXPECT_FALSE(root.FindChild("A")->FindChild("Checkmark")->ActiveSelf());
    EXPECT_TRUE(root.FindChild("B")->FindChild("Checkmark")->ActiveSelf());
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));
}

TEST_F(ToggleGroupTest, TheLastOnToggleStaysOnUnlessSwitchOffIsAllowed) {
    toggles[2]->SetIsOn(true);
    EXPECT_TRUE(toggles[2]->Click()) << "the click is delivered";
    EXPECT_TRUE(toggles[2]->IsOn()) << "clicking the only on toggle keeps it on";
    group->SetAllowSwitchOff(true);
    toggles[2]->Click();
    EXPECT_FALSE(toggles[2]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    toggles[0]->SetIsOn(true);
    toggles[1]->SetGrouped(false); // outside the group now: both may be on
    toggles[1]->SetIsOn(true);
    EXPECT_TRUE(toggles[0]->IsOn());
    // Only grouped toggles are turned off, so B, taken out above, stays on.
    group->SetAllTogglesOff();
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
}

// C is destroyed from A's listener while the group is still handling B's switch, so the group has
// to cope with a member vanishing midway. The fixture's logging listener was added first, hence A-
// is logged before C goes. The destroying listener dereferences FindChild("C"), so it can run only
// once; A changes just once after it is added.
TEST_F(ToggleGroupTest, AListenerDestroyingAToggleStopsOnlyItsNotification) {
    toggles[0]->SetIsOn(true);
    log.clear();
    toggles[0]->OnValueChanged().AddListener([this](bool) { root.DestroyChild(*root.FindChild("C")); });
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_EQ(root.FindChild("C"), nullptr);
}

TEST(ScrollRectTest, NormalisedPositionStaysWithinRangeAndNotifies) {
    GameObject view("ScrollView");
    auto& scroll = view.AddComponent<ScrollRect>();
    int changes = 0;
    scroll.OnValueChanged().AddListener([&](Vector2) { ++changes; });
    scroll.SetHorizontalNormalizedPosition(1.5f);
    EXPECT_EQ(scroll.HorizontalNormalizedPosition(), 1.0f);
    // The 1.5 above was clamped to 1, so this sets the same value and sends nothing. Only the
    // moves to 1 and to 0 are counted.
    scroll.SetHorizontalNormalizedPosition(1.0f);
    scroll.SetHorizontalNormalizedPosition(-2.0f);
    EXPECT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f);
    EXPECT_EQ(changes, 2);

    // Drags outside BeginDrag/EndDrag do nothing; inside they follow the extent.
    scroll.SetScrollableExtent({1000.0f, 0.0f});
    scroll.Drag({-500.0f, 0.0f});
    EXPECT_EQ(scroll.HorizontalNormalizedPosition(), 0.0f);
    scroll.BeginDrag({});
    scroll.Drag({-250.0f, 0.0f});
    scroll.EndDrag({});
    // Dragging left by 250 over an extent of 1000 advances the position by 250 / 1000.
    EXPECT_FLOAT_EQ(scroll.HorizontalNormalizedPosition(), 0.25f);
    EXPECT_FALSE(scroll.Dragging());
}

} // namespace
} // namespace Vedevuz

// The controller's focus over a form's buttons: which buttons can take it (not a disabled,
// inactive, covered or other form's one), which one lies next in each direction, and where it
// starts.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFocus.h"
#include "UITestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vedevuz {
namespace {

using Testing::AddCanvas;

// A button at (x, y) from the canvas centre (y up), w x h reference pixels, with an image.
GameObject& AddButton(GameObject& parent, const std::string& name, Vector2 at, Vector2 size = {160.0f, 100.0f}) {
    GameObject& box = Testing::AddBox(parent, name, at, size);
    box.AddComponent<Button>();
    return box;
}

// The tests look buttons up by name and canvases by child index, so a new object must keep the
// names distinct and come after the existing canvases.
class UIFocusFixture : public testing::Test {
protected:
    UIFocusFixture() {
        form = &AddCanvas(root, "Form", 10);
        // Three buttons in a row above the middle, a wide one below, a toggle on the right.
        AddButton(*form, "Left", {-300.0f, 300.0f});
        AddButton(*form, "Middle", {0.0f, 300.0f});
        AddButton(*form, "Right", {300.0f, 300.0f});
        AddButton(*form, "Play", {0.0f, -480.0f}, {500.0f, 160.0f});
        // Built by hand because AddButton would attach a Button. This one carries a Toggle
        // instead, and the tests expect it among the targets too.
        GameObject& toggle = form->AddChild("Switch");
        toggle.AddComponent<RectTransform>().SetSizeDelta({120.0f, 80.0f});
        toggle.GetComponent<RectTransform>()->SetAnchoredPosition({300.0f, 0.0f});
        toggle.AddComponent<Image>();
        toggle.AddComponent<Toggle>();
        // Buttons that cannot take the focus.
        AddButton(*form, "Disabled", {-300.0f, -200.0f}).GetComponent<Button>()->SetInteractable(false);
        AddButton(*form, "Hidden", {-300.0f, 0.0f}).SetActive(false);
        // This button is active and enabled, so the sheet is what rules it out: it spans 80 by 50
        // either side of the centre, inside the sheet's 100 by 100 on a canvas of higher order.
        // Switch starts at x = 240 and stays clear of the sheet.
        AddButton(*form, "Covered", {0.0f, 0.0f});
        GameObject& cover = AddCanvas(root, "Cover", 20);
        GameObject& sheet = cover.AddChild("Sheet");
        sheet.AddComponent<RectTransform>().SetSizeDelta({200.0f, 200.0f});
        sheet.AddComponent<Image>();
        GameObject& other = AddCanvas(root, "OtherForm", 5);
        AddButton(other, "Elsewhere", {0.0f, 700.0f});
    }
    std::vector<std::string> Names(const std::vector<FocusTarget>& targets) const {
        std::vector<std::string> names;
        for (const FocusTarget& target : targets) names.push_back(target.Object->Name());
        return names;
    }
    // Returns the list's size when the name is missing, the same value that stands for no focus in
    // UIFocus::Next.
    std::size_t IndexOf(const std::vector<FocusTarget>& targets, const std::string& name) const {
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i].Object->Name() == name) return i;
        return targets.size();
    }
    GameObject root{"Root"};
    // Points into the tree held by root, so it is valid as long as the fixture is.
    GameObject* form = nullptr;
    const ScreenSize screen{1080, 1920};
};

TEST_F(UIFocusFixture, OnlyActiveEnabledUncoveredButtonsOfTheFormTakeTheFocus) {
    const auto targets = UIFocus::Targets(root, *form, screen);
    // The comparison includes order: targets are expected in the order the fixture adds them, not
    // by position on screen.
    EXPECT_EQ(Names(targets), (std::vector<std::string>{"Left", "Middle", "Right", "Play", "Switch"}));
    const FocusTarget& play = targets[IndexOf(targets, "Play")];
    EXPECT_FLOAT_EQ(play.Centre.x, 540.0f);
    EXPECT_FLOAT_EQ(play.Centre.y, 960.0f + 480.0f) << "screen rows count from the top";
    EXPECT_FLOAT_EQ(play.Size.x, 500.0f);
    // Child indices follow the AddCanvas calls: 0 is Form, 1 is Cover, 2 is OtherForm.
    EXPECT_TRUE(UIFocus::Targets(root, root.Child(1), screen).empty()) << "the covering sheet has no button";
    EXPECT_EQ(Names(UIFocus::Targets(root, root.Child(2), screen)), (std::vector<std::string>{"Elsewhere"}));
}

TEST_F(UIFocusFixture, TheFocusMovesToTheNearestButtonAheadAndStaysAtTheEdge) {
    const auto targets = UIFocus::Targets(root, *form, screen);
    // Sideways offset has to count for more than plain distance between centres. From Left going
    // down, Switch is 600 across and 300 down (about 671 away), while Play is 300 across and 780
    // down (about 836), yet Play is expected. The last three rows have nothing ahead and expect
    // the starting button back.
    const struct {
        const char* From;
        FocusDirection Direction;
        const char* To;
    } moves[] = {
        {"Middle", FocusDirection::Right, "Right"}, {"Middle", FocusDirection::Left, "Left"},
        {"Middle", FocusDirection::Down, "Play"},   {"Play", FocusDirection::Up, "Middle"},
        {"Left", FocusDirection::Down, "Play"},     {"Right", FocusDirection::Down, "Switch"},
        {"Switch", FocusDirection::Down, "Play"},   {"Switch", FocusDirection::Up, "Right"},
        {"Right", FocusDirection::Right, "Right"},  {"Left", FocusDirection::Up, "Left"},
        {"Play", FocusDirection::Down, "Play"},
    };
    for (const auto& move : moves) {
        const std::size_t next = UIFocus::Next(targets, IndexOf(targets, move.From), move.Direction);
        // Stops the test before the index is used: a misspelt From name would make Next return the
        // list's size.
        ASSERT_LT(next, targets.size());
        EXPECT_EQ(targets[next].Object->Name(), move.To) << "from " << move.From;
    }
    EXPECT_EQ(UIFocus::Next(targets, targets.size(), FocusDirection::Up), targets.size()) << "no focus, no move";
}

TEST_F(UIFocusFixture, TheFocusStartsAtTheButtonNearestTheMiddleOfTheLowerHalf) {
    const auto targets = UIFocus::Targets(root, *form, screen);
    const auto first = UIFocus::First(targets, screen);
    // The result is optional and must hold a value before it is dereferenced; an empty target list
    // gives none.
    ASSERT_TRUE(first);
    // Play's centre is (540, 1440), exactly the middle of rows 960 to 1920.
    EXPECT_EQ(targets[*first].Object->Name(), "Play");
    EXPECT_FALSE(UIFocus::First({}, screen));
}

} // namespace
} // namespace Vedevuz

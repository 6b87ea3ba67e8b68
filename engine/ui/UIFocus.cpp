// Choosing the focusable buttons and moving between them.
#include "engine/ui/UIFocus.h"

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIHitTest.h"

#include <cmath>
#include <limits>

namespace Vedevuz {

namespace {

// The walk starts at the object itself, so part counts as being under itself; a null object gives
// false.
bool IsUnder(const GameObject* object, const GameObject& part) {
    for (const GameObject* walk = object; walk != nullptr; walk = walk->Parent())
        if (walk == &part) return true;
    return false;
}

// The object whose button or toggle takes a click on target, or null.
const GameObject* ClickableOwner(const GameObject* target) {
    for (const GameObject* walk = target; walk != nullptr; walk = walk->Parent())
        if (walk->GetComponent<Button>() != nullptr || walk->GetComponent<Toggle>() != nullptr) return walk;
    return nullptr;
}

// A button decides alone: the toggle is asked only when the object has no button, so a disabled
// button beside an enabled toggle still gives false.
bool TakesClicks(const GameObject& object) {
    if (const Button* button = object.GetComponent<Button>()) return button->Enabled() && button->Interactable();
    if (const Toggle* toggle = object.GetComponent<Toggle>()) return toggle->Enabled() && toggle->Interactable();
    return false;
}

// Unit step in screen coordinates with y growing downwards, hence Up is negative.
Vector2 Step(FocusDirection direction) {
    switch (direction) {
    case FocusDirection::Up: return {0.0f, -1.0f};
    case FocusDirection::Down: return {0.0f, 1.0f};
    case FocusDirection::Left: return {-1.0f, 0.0f};
    case FocusDirection::Right: return {1.0f, 0.0f};
    }
    return {};
}

} // namespace

// Keeps the order of the collected elements, and the indices used by Next and First refer to that
// order.
std::vector<FocusTarget> UIFocus::Targets(const GameObject& root, const GameObject& part, ScreenSize screen) {
    std::vector<FocusTarget> targets;
    const std::vector<UIElement> elements = UILayout::Collect(root, screen);
    for (const UIElement& element : elements) {
        if (!element.Interactable || !IsUnder(element.Object, part) || !TakesClicks(*element.Object)) continue;
        const Vector2 centre = element.ScreenCentre();
        // The hit test counts rows from the bottom.
        const Vector2 point{centre.x, static_cast<float>(screen.Height) - centre.y};
        // The ray is cast from root, not part, so an element outside part that covers the centre
        // also rules the target out. A hit on a child, such as a label, still counts because the
        // owner is looked up through the parents.
        if (ClickableOwner(UIHitTest::Raycast(root, point, screen)) != element.Object) continue;
        targets.push_back({element.Object, centre, element.ScreenSizeOf()});
    }
    return targets;
}

std::size_t UIFocus::Next(const std::vector<FocusTarget>& targets, std::size_t from, FocusDirection direction) {
    if (from >= targets.size()) return from;
    const Vector2 step = Step(direction);
    const Vector2 origin = targets[from].Centre;
    std::size_t best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const float dx = targets[i].Centre.x - origin.x;
        const float dy = targets[i].Centre.y - origin.y;
        const float ahead = dx * step.x + dy * step.y;
        // Skips targets behind or level with the origin, and the starting target itself, whose
        // distance ahead is 0. If nothing remains, from is returned and the focus stays.
        if (ahead < 1.0f) continue;
        const float aside = std::fabs(dx * step.y - dy * step.x);
        // Sideways distance costs double, so aligned targets win: going Right from (0,0), (100,0)
        // scores 100 and beats (60,30), which scores 60 + 2 * 30 = 120.
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

std::optional<std::size_t> UIFocus::First(const std::vector<FocusTarget>& targets, ScreenSize screen) {
    if (targets.empty()) return std::nullopt;
    // With y downwards this is the middle of the lower half: (540, 1440) on a 1080 x 1920 screen.
    const Vector2 aim{static_cast<float>(screen.Width) * 0.5f, static_cast<float>(screen.Height) * 0.75f};
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const float dx = targets[i].Centre.x - aim.x;
        const float dy = targets[i].Centre.y - aim.y;
        const float distance = dx * dx + dy * dy;
        // Squared distances order the same as real ones, so no root is needed; on a tie the
        // earlier target stays.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace Vedevuz

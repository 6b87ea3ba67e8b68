// A focus over the buttons of one part of the UI, for a controller or the keyboard: which
// buttons and toggles can take it (active, enabled and interactable, and hit at their centre, so
// that nothing covers them), which one lies next in a direction, and where the focus starts.
// Screen points here are pixels with the origin at the top left (as UILayout places them).
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILayout.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Vedevuz {

struct FocusTarget {
    const GameObject* Object = nullptr; // the object with the button or toggle
    Vector2 Centre;                     // on screen, origin top left
    Vector2 Size;                       // on screen
};

enum class FocusDirection { Up, Down, Left, Right };

class UIFocus {
public:
    // The buttons and toggles under part, in draw order, that a click at their centre on the UI
    // of root would reach: active, enabled, interactable (their canvas groups too) and uncovered.
    static std::vector<FocusTarget> Targets(const GameObject& root, const GameObject& part, ScreenSize screen);
    // The target next to targets[from] in direction: the nearest ahead of it, a sideways step
    // counting twice; from itself when none lies that way.
    static std::size_t Next(const std::vector<FocusTarget>& targets, std::size_t from, FocusDirection direction);
    // Where the focus starts: the target nearest the middle of the lower half of the screen
    // (where a dialog's main button sits); none without targets.
    static std::optional<std::size_t> First(const std::vector<FocusTarget>& targets, ScreenSize screen);
};

} // namespace Vedevuz

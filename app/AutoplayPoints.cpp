/*
 * Finds an active object by name, depth first, and turns a laid-out object's centre into an input
 * point.
 */
#include "app/AutoplayPoints.h"

#include "engine/ui/UILayout.h"
#include "game/base/GameEntry.h"

namespace Vedevuz {

const GameObject* FindActive(const GameObject& object, std::string_view name) {
    // An inactive object hides its whole subtree, even active children.
    if (!object.ActiveSelf()) return nullptr;
    if (object.Name() == name) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (const GameObject* found = FindActive(object.Child(i), name)) return found;
    return nullptr;
}

std::optional<Vector2> ObjectPoint(const GameObject& object, int screenWidth, int screenHeight) {
    return ObjectPoint(object, screenWidth, screenHeight, GameEntry::UI().InstanceRoot());
}

std::optional<Vector2> ObjectPoint(const GameObject& object, int screenWidth, int screenHeight, const GameObject& root) {
    for (const UIElement& element : UILayout::Collect(root, ScreenSize{screenWidth, screenHeight})) {
        if (element.Object != &object) continue;
        const Vector2 centre = element.ScreenCentre();
        // Layout counts y from the top and input from the bottom: on a height of 960, 200 becomes
        // 760.
        return Vector2{centre.x, static_cast<float>(screenHeight) - centre.y};
    }
    return std::nullopt;
}

} // namespace Vedevuz

// Where the unattended player's finger goes: the screen point of a laid-out UI object, and the
// active object of a name in a tree. Points are in the input's screen pixels (origin bottom left).
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"
#include "game/base/GameEntry.h"

#include <optional>
#include <string_view>

namespace Vedevuz {

// An active object named name in the active part of the tree under object, or null.
const GameObject* FindActive(const GameObject& object, std::string_view name);

// Where a finger presses object; none while it is not laid out under root (the forms by default,
// or an entity that carries a canvas).
std::optional<Vector2> ObjectPoint(const GameObject& object, int screenWidth, int screenHeight);
std::optional<Vector2> ObjectPoint(const GameObject& object, int screenWidth, int screenHeight, const GameObject& root);

// The open (available) form of class Form, or null.
template <class Form>
const Form* OpenForm() {
    for (UIFormLogic* form : GameEntry::UI().GetAllLoadedUIForms())
        if (const auto* found = dynamic_cast<const Form*>(form); found != nullptr && found->Available()) return found;
    return nullptr;
}

} // namespace Vedevuz

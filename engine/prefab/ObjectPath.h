// Paths by which components and layouts refer to other objects: "" the object itself, ".."
// its parent, "A/B" a descendant, "../A" a sibling, "/A/B" from the prefab root (the nearest
// ancestor made by a prefab, else the top of the tree). Inactive objects count.
#pragma once

#include "engine/objects/GameObject.h"

#include <string_view>

namespace Vedevuz {

GameObject* ResolveObjectPath(const GameObject& from, std::string_view path);
// The nearest ancestor (itself included) that is a prefab instance root, else the topmost.
GameObject& PrefabRootOf(const GameObject& object);

} // namespace Vedevuz

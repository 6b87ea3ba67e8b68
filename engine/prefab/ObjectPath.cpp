// Resolution of the object paths held by components and layouts.
#include "engine/prefab/ObjectPath.h"

#include "engine/prefab/Prefab.h"

namespace Vedevuz {

// Turns a path string into an object, seen from a starting object. A leading '/' moves the start
// to the result of PrefabRootOf, which climbs until it meets a PrefabInstance or runs out of
// parents.
GameObject& PrefabRootOf(const GameObject& object) {
    const GameObject* walk = &object;
    while (walk->GetComponent<PrefabInstance>() == nullptr && walk->Parent() != nullptr) walk = walk->Parent();
    return const_cast<GameObject&>(*walk);
}

GameObject* ResolveObjectPath(const GameObject& from, std::string_view path) {
    if (path.empty()) return const_cast<GameObject*>(&from);
    if (path.front() == '/') {
        GameObject& root = PrefabRootOf(from);
        path.remove_prefix(1);
        // A lone "/" leaves an empty rest and means the root itself.
        return path.empty() ? &root : root.FindIncludingInactive(path);
    }
    return from.FindIncludingInactive(path);
}

} // namespace Vedevuz

// The registry of prefab component kinds and the built-in one.
#include "engine/prefab/PrefabComponentRegistry.h"

#include "engine/prefab/BuiltinParsers.h"

namespace Vedevuz {

// Looks up component parsers by type name and supplies a shared registry of the built-in kinds.
// That registry is filled on the first call of Builtin and is const afterwards, so added kinds go
// into a copy.
const PrefabComponentRegistry& PrefabComponentRegistry::Builtin() {
    static const PrefabComponentRegistry builtin = [] {
        PrefabComponentRegistry registry;
        BuiltinParsers::RegisterRender(registry);
        BuiltinParsers::RegisterUI(registry);
        BuiltinParsers::RegisterAnimation(registry);
        BuiltinParsers::RegisterEffects(registry);
        return registry;
    }();
    return builtin;
}

const PrefabComponentRegistry::Parser* PrefabComponentRegistry::Find(std::string_view type) const {
    // The map's transparent comparison allows a lookup by string_view without building a string.
    auto it = m_Parsers.find(type);
    return it == m_Parsers.end() ? nullptr : &it->second;
}

std::vector<std::string> PrefabComponentRegistry::Types() const {
    std::vector<std::string> types;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, parser] : m_Parsers) types.push_back(name);
    return types;
}

} // namespace Vedevuz

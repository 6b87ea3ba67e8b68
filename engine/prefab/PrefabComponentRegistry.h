// The component kinds a prefab may hold: type name → parser. The built-in registry knows every
// engine component; later code copies it, adds its own kinds and parses with the copy.
#pragma once

#include "engine/objects/GameObject.h"
#include "engine/prefab/PrefabFields.h"
#include "engine/render/SortingLayers.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class PrefabComponentRegistry {
public:
    // Reads the fields of one component (except "type") and returns it; throws PrefabError
    // (through the fields' getters) for bad values. node is the template object being built
    // (a RectTransform's anchored position is its local position). The component must be
    // copyable (Component::Clone gives a copy), since instances are made by copying the template.
    using Parser = std::function<std::unique_ptr<Component>(PrefabFields& fields, GameObject& node)>;

    // Empty registry (Default sorting layers).
    PrefabComponentRegistry() = default;
    // The engine's kinds: SpriteRenderer, Camera, RectTransform, Canvas, CanvasScaler,
    // CanvasGroup, GraphicRaycaster, Image, UIText, RichUIText, TextMesh, Button, Slider, Toggle,
    // ToggleGroup, ScrollRect, Tween, LegacyAnimation, AnimationEvents, ParticleEmitter.
    static const PrefabComponentRegistry& Builtin();

    // Adds a kind or replaces the parser of a known one.
    void Register(std::string type, Parser parser) { m_Parsers[std::move(type)] = std::move(parser); }
    const Parser* Find(std::string_view type) const;
    std::vector<std::string> Types() const;

    const SortingLayers& Layers() const { return m_Layers; }
    void SetLayers(SortingLayers layers) { m_Layers = std::move(layers); }

private:
    std::map<std::string, Parser, std::less<>> m_Parsers;
    SortingLayers m_Layers;
};

} // namespace Vedevuz

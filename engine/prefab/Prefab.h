// Prefabs: object templates kept as JSON ("*.prefab" under "Assets/Game/Entities/" and
// "Assets/Game/UI/..."). A parsed prefab makes any number of independent object trees.
// The format is described in docs/prefabs.md.
#pragma once

#include "engine/core/Asset.h"
#include "engine/objects/GameObject.h"

#include <memory>
#include <string>

namespace Vedevuz {

class PrefabComponentRegistry;

class PrefabAsset : public Asset {
public:
    // Parses a prefab text with the built-in component kinds. On failure returns null with error
    // naming the asset, the path inside the prefab ("root/children[2]/components[0].duration")
    // and the reason.
    static std::shared_ptr<PrefabAsset> Parse(const std::string& assetName, const std::string& text, std::string& error);
    // The same with the component kinds of a registry (built-in kinds plus those added).
    static std::shared_ptr<PrefabAsset> Parse(const std::string& assetName, const std::string& text,
                                              const PrefabComponentRegistry& registry, std::string& error);

    // A new object tree built from the template (components and tweens included). Its root
    // carries a PrefabInstance naming the asset.
    virtual std::unique_ptr<GameObject> Instantiate() const = 0;
    virtual const std::string& AssetName() const = 0;
    // The tree every instance copies, to be read (the art it may draw); null when the prefab
    // is not made from a template.
    virtual const GameObject* Template() const { return nullptr; }
};

// Marks the root of a tree made from a prefab.
class PrefabInstance : public Component {
public:
    explicit PrefabInstance(std::string assetName) : m_AssetName(std::move(assetName)) {}
    std::unique_ptr<Component> Clone() const override { return std::make_unique<PrefabInstance>(*this); }
    const std::string& AssetName() const { return m_AssetName; }

private:
    std::string m_AssetName;
};

} // namespace Vedevuz

// Prefabs: object templates kept as JSON ("*.prefab" under "Assets/Game/Entities/" and
// "Assets/Game/UI/..."). A parsed prefab makes any number of independent object trees.
#pragma once

#include "engine/core/Asset.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string>

namespace Vedevuz {

class PrefabAsset : public Asset {
public:
    // Parses a prefab text. On failure returns null with error naming the asset, the path
    // inside the prefab ("root/children[2]/components[0].duration") and the reason.
    static std::shared_ptr<PrefabAsset> Parse(const std::string& assetName, const std::string& text, std::string& error);

    // A new object tree built from the template (components and tweens included).
    virtual std::unique_ptr<GameObject> Instantiate() const = 0;
    virtual const std::string& AssetName() const = 0;
};

} // namespace Vedevuz

// Turns a loaded asset into a prefab: a PrefabAsset as it is (when a decoder made one), or the
// text of a TextAsset parsed as a prefab.
#pragma once

#include "engine/core/Asset.h"
#include "engine/prefab/Prefab.h"

#include <memory>
#include <string>

namespace Vedevuz {

class PrefabComponentRegistry;

// Texts are parsed with registry's component kinds, or the built-in kinds when it is null.
// Null with error set (naming the asset and what is wrong) when the asset is neither.
std::shared_ptr<const PrefabAsset> PrefabFromAsset(const std::string& assetName, const std::shared_ptr<Asset>& asset,
                                                   const PrefabComponentRegistry* registry, std::string& error);

} // namespace Vedevuz

// Turns a loaded asset into a prefab: a PrefabAsset as it is (when a decoder made one), or the
// text of a TextAsset parsed as a prefab.
#pragma once

#include "engine/core/Asset.h"
#include "engine/prefab/Prefab.h"

#include <map>
#include <memory>
#include <string>

namespace Vedevuz {

class PrefabComponentRegistry;

// Texts are parsed with registry's component kinds, or the built-in kinds when it is null.
// Null with error set (naming the asset and what is wrong) when the asset is neither.
std::shared_ptr<const PrefabAsset> PrefabFromAsset(const std::string& assetName, const std::shared_ptr<Asset>& asset,
                                                   const PrefabComponentRegistry* registry, std::string& error);

// PrefabFromAsset with memory: the prefab parsed from a text asset is kept per asset name with
// that asset (which the loader then shares with later loads of the name), and given again for
// the same asset, so a repeated show reads and parses nothing. A different asset of the name
// (after ResourceLoader::UnloadAsset) is parsed and replaces it.
class PrefabCache {
public:
    std::shared_ptr<const PrefabAsset> Get(const std::string& assetName, const std::shared_ptr<Asset>& asset,
                                           const PrefabComponentRegistry* registry, std::string& error);
    // Whether a prefab of the name is kept.
    bool Has(const std::string& assetName) const { return m_Parsed.count(assetName) != 0; }
    // Forgets every prefab (the component kinds changed).
    void Clear() { m_Parsed.clear(); }

private:
    struct Parsed {
        std::shared_ptr<Asset> Source;
        std::shared_ptr<const PrefabAsset> Prefab;
    };
    std::map<std::string, Parsed> m_Parsed;
};

} // namespace Vedevuz

// Prefabs from loaded assets, for the entity and form managers.
#include "framework/entity/PrefabFromAsset.h"

namespace Vedevuz {

// Decides by dynamic type what a loaded asset can give: a PrefabAsset passes through as the same
// object, a TextAsset is parsed, and null or another type ends in a null result. error is written
// only on failure, so the returned pointer is what tells success. PrefabCache::Get stands in front
// and keeps parse results only, since a ready PrefabAsset costs just a cast.
std::shared_ptr<const PrefabAsset> PrefabFromAsset(const std::string& assetName, const std::shared_ptr<Asset>& asset,
                                                   const PrefabComponentRegistry* registry, std::string& error) {
    if (!asset) {
        error = "asset '" + assetName + "' was not loaded";
        return nullptr;
    }
    if (auto prefab = std::dynamic_pointer_cast<const PrefabAsset>(asset)) return prefab;
    if (const auto* text = dynamic_cast<const TextAsset*>(asset.get())) {
        std::string reason;
        std::shared_ptr<PrefabAsset> parsed = registry ? PrefabAsset::Parse(assetName, text->Text(), *registry, reason)
                                                       : PrefabAsset::Parse(assetName, text->Text(), reason);
        if (!parsed) {
            error = reason.empty() ? "asset '" + assetName + "' is not a valid prefab" : reason;
            // The parser names the asset; make sure the message does in any case.
            if (error.find(assetName) == std::string::npos) error = "asset '" + assetName + "': " + error;
        }
        return parsed;
    }
    error = "asset '" + assetName + "' is neither a prefab nor a text";
    return nullptr;
}

std::shared_ptr<const PrefabAsset> PrefabCache::Get(const std::string& assetName, const std::shared_ptr<Asset>& asset,
                                                    const PrefabComponentRegistry* registry, std::string& error) {
    if (asset && dynamic_cast<const TextAsset*>(asset.get()) != nullptr) {
        auto kept = m_Parsed.find(assetName);
        // Compares asset pointers, not text. The entry owns a reference to its source, so a new
        // asset cannot turn up at the same address while the entry lives.
        if (kept != m_Parsed.end() && kept->second.Source == asset) return kept->second.Prefab;
        std::shared_ptr<const PrefabAsset> prefab = PrefabFromAsset(assetName, asset, registry, error);
        if (!prefab) {
            // The kept prefab came from a different asset, so it goes. The failure is not
            // remembered: the next call parses again.
            if (kept != m_Parsed.end()) m_Parsed.erase(kept);
            return nullptr;
        }
        m_Parsed[assetName] = Parsed{asset, prefab};
        return prefab;
    }
    return PrefabFromAsset(assetName, asset, registry, error);
}

} // namespace Vedevuz

// Sprites of the player's cosmetic choices shown on every burger: top and bottom bun of the
// burger style, the flag and the package, loaded for the current choices and switched by the shops.
#pragma once

#include "engine/render/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace Vedevuz {

class DecorationHelper {
public:
    static constexpr const char* kHamburgTop = "kHamburgTop";
    static constexpr const char* kHamburgBottom = "kHamburgBottom";
    static constexpr const char* kFlag = "kFlag";
    static constexpr const char* kPackage = "kPackage";

    // The cached sprite of each key; null when none is cached.
    static std::shared_ptr<Sprite> CachedHamburgTop() { return Cached(kHamburgTop); }
    static std::shared_ptr<Sprite> CachedHamburgBottom() { return Cached(kHamburgBottom); }
    static std::shared_ptr<Sprite> CachedFlag() { return Cached(kFlag); }
    static std::shared_ptr<Sprite> CachedPackage() { return Cached(kPackage); }
    // Store a sprite under its key; a null sprite leaves the cached one in place.
    static void SetCachedHamburgTop(std::shared_ptr<Sprite> sprite) { Store(kHamburgTop, std::move(sprite)); }
    static void SetCachedHamburgBottom(std::shared_ptr<Sprite> sprite) { Store(kHamburgBottom, std::move(sprite)); }
    static void SetCachedFlag(std::shared_ptr<Sprite> sprite) { Store(kFlag, std::move(sprite)); }
    static void SetCachedPackage(std::shared_ptr<Sprite> sprite) { Store(kPackage, std::move(sprite)); }

    // Requests the buns of the used burger style ("Materail"), then the used flag and package
    // ("Decoration"). A used choice without its row is logged as an error and nothing is loaded.
    static void LoadDecorations();
    // Saves the burger style, caches sprite as the top bun and requests the style's bottom bun
    // when it has one (otherwise the previous bottom bun stays).
    static void ChangeHamburgTop(int id, std::shared_ptr<Sprite> sprite);
    // Save the flag / package as used and cache its sprite.
    static void ChangeFlag(int id, std::shared_ptr<Sprite> sprite);
    static void ChangePackage(int id, std::shared_ptr<Sprite> sprite);

    // Forgets every cached sprite (a new game context).
    static void Reset() { m_CachedSprites.clear(); }

private:
    static std::shared_ptr<Sprite> Cached(const std::string& key);
    static void Store(const std::string& key, std::shared_ptr<Sprite> sprite);
    // Requests a sprite; on success it is cached under key, a failure keeps the old one.
    static void Request(const std::string& key, const std::string& assetName);

    static inline std::map<std::string, std::shared_ptr<Sprite>> m_CachedSprites;
};

} // namespace Vedevuz

// Loading textures with SDL_image, once per asset name.
#include "backend/render/TextureCache.h"

#include "engine/core/Log.h"

#include <SDL_image.h>

namespace Vedevuz {

// Looks the name up first and, on a miss, goes from resolver to file to surface to texture,
// logging the step that fails. The surface is freed once the texture holds its pixels.
SDL_Texture* TextureCache::Get(const std::string& assetName) {
    auto found = m_Textures.find(assetName);
    if (found != m_Textures.end()) return found->second.get();
    TextureHandle texture;
    const std::filesystem::path file = m_Resolver ? m_Resolver(assetName) : std::filesystem::path();
    if (file.empty()) {
        Log::Error("Texture '" + assetName + "': not a valid asset name");
    } else {
        SurfaceHandle surface(IMG_Load(file.string().c_str()));
        if (!surface) {
            Log::Error("Texture '" + assetName + "': cannot load '" + file.string() + "': " + IMG_GetError());
        } else {
            texture.reset(SDL_CreateTextureFromSurface(m_Renderer, surface.get()));
            if (!texture) {
                Log::Error("Texture '" + assetName + "': cannot make a texture of '" + file.string() + "': " + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            }
        }
    }
    // A failure is stored as a null texture, so the name is neither loaded nor logged again; the
    // find above returns that null.
    return m_Textures.emplace(assetName, std::move(texture)).first->second.get();
}

} // namespace Vedevuz

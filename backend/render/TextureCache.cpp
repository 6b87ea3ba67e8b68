// Loading textures with SDL_image, once per asset name and scale.
#include "backend/render/TextureCache.h"

#include "backend/render/ImageShrink.h"
#include "engine/core/Log.h"

#include <SDL_image.h>

#include <cmath>

namespace Vedevuz {

void TextureCache::SetScale(float scale) {
    if (!std::isfinite(scale) || !(scale > 0.0f) || scale > 1.0f) scale = 1.0f;
    if (scale == m_Scale) {
        m_PendingFrames = 0;
        return;
    }
    if (scale != m_PendingScale) {
        m_PendingScale = scale;
        m_PendingFrames = 0;
    }
    ++m_PendingFrames;
    if (m_Textures.empty() || m_PendingFrames >= kSettleFrames) {
        m_Textures.clear();
        m_Scale = scale;
        m_PendingFrames = 0;
    }
}

SDL_Texture* TextureCache::Get(const std::string& assetName) {
    auto found = m_Textures.find(assetName);
    if (found != m_Textures.end()) return found->second.get();
    TextureHandle texture;
    const std::filesystem::path file = m_Resolver ? m_Resolver(assetName) : std::filesystem::path();
    if (file.empty()) {
        Log::Error("Texture '" + assetName + "': not a valid asset name");
    } else {
        SurfaceHandle surface(IMG_Load(file.string().c_str()));
        if (surface && m_Scale < 1.0f) {
            const int width = ShrunkSide(surface->w, m_Scale);
            const int height = ShrunkSide(surface->h, m_Scale);
            if (width != surface->w || height != surface->h) surface = ShrinkSurface(surface.get(), width, height);
            if (!surface) Log::Error("Texture '" + assetName + "': cannot shrink '" + file.string() + "': " + SDL_GetError());
        } else if (!surface) {
            Log::Error("Texture '" + assetName + "': cannot load '" + file.string() + "': " + IMG_GetError());
        }
        if (surface) {
            texture.reset(SDL_CreateTextureFromSurface(m_Renderer, surface.get()));
            if (!texture) {
                Log::Error("Texture '" + assetName + "': cannot make a texture of '" + file.string() + "': " + SDL_GetError());
            } else {
                SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
            }
        }
    }
    return m_Textures.emplace(assetName, std::move(texture)).first->second.get();
}

} // namespace Vedevuz

// Loading textures with SDL_image, once per asset name and scale.
#include "backend/render/TextureCache.h"

#include "backend/render/ImageShrink.h"
#include "engine/core/Log.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>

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

namespace {

// True when every pixel of surface has full alpha (a surface without alpha counts as opaque).
bool AllOpaque(SDL_Surface* surface) {
    if (surface->format->Amask == 0) return true;
    SurfaceHandle rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return false;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

} // namespace

const CachedTexture& TextureCache::Get(const std::string& assetName) {
    auto found = m_Textures.find(assetName);
    if (found != m_Textures.end()) return found->second;
    CachedTexture loaded;
    TextureHandle& texture = loaded.Texture;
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
                loaded.Opaque = AllOpaque(surface.get());
            }
        }
    }
    return m_Textures.emplace(assetName, std::move(loaded)).first->second;
}

} // namespace Vedevuz

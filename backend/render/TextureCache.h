// Textures by asset name, loaded with SDL_image through the program's resolver on first use and
// kept. A texture that cannot be loaded is reported once, naming the asset and the file.
#pragma once

#include "backend/render/SdlHandles.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace Vedevuz {

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::function<std::filesystem::path(const std::string&)> resolver)
        : m_Renderer(renderer), m_Resolver(std::move(resolver)) {}

    // The texture of assetName; null when it cannot be loaded (the quad then draws in its tint).
    SDL_Texture* Get(const std::string& assetName);
    std::size_t Count() const { return m_Textures.size(); }

private:
    SDL_Renderer* m_Renderer;
    std::function<std::filesystem::path(const std::string&)> m_Resolver;
    std::map<std::string, TextureHandle> m_Textures; // null entries: failed loads
};

} // namespace Vedevuz

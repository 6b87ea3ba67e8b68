// Textures by asset name, loaded with SDL_image through the program's resolver on first use and
// kept, shrunk once to the scale they are drawn at. A texture that cannot be loaded is reported
// once, naming the asset and the file.
#pragma once

#include "backend/render/ImageShrink.h"
#include "backend/render/SdlHandles.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Vedevuz {

// A loaded texture; Texture is null when it could not be loaded.
struct CachedTexture {
    TextureHandle Texture;
    // Every pixel fully opaque: drawn untinted at full alpha it can be copied without blending.
    bool Opaque = false;
};

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::function<std::filesystem::path(const std::string&)> resolver);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The scale (0 < scale <= 1) textures are shown at relative to their pixels; larger values
    // count as 1 (textures are never enlarged). Textures are loaded shrunk to it. A new scale is
    // taken once it has been asked for kSettleFrames frames in a row (a window being resized
    // reloads its textures once, not every frame), at once while nothing is loaded.
    void SetScale(float scale);
    float Scale() const { return m_Scale; }
    static constexpr int kSettleFrames = 15;

    // The texture of assetName; its Texture is null when it cannot be loaded (the quad then
    // draws in its tint). The reference stays valid until the scale changes.
    const CachedTexture& Get(const std::string& assetName);
    // Whether assetName is loaded (or failed to load) at the current scale.
    bool Has(const std::string& assetName) const { return m_Textures.find(assetName) != m_Textures.end(); }
    // Decodes and shrinks the files of names not loaded yet on several threads at once (a
    // frame that brings new art waits for the slowest file, not for the sum of them). Get then
    // makes each texture from its decoded file, on this thread, and reports its faults when it
    // is asked for, as without preloading. The names must outlive the next DropPreloaded().
    void Preload(const std::vector<const std::string*>& names);
    // Forgets preloaded files nobody asked for (at the end of the frame that preloaded them).
    void DropPreloaded();
    std::size_t Count() const { return m_Textures.size(); }
    // Threads that decode the files of one frame at the most. The start is no faster with
    // more: the first frame shows few large pictures.
    static constexpr unsigned kMaxDecoders = 2;

private:
    struct Decoded;
    // Reads and shrinks one file with one thread's buffers; safe on any thread (touches
    // nothing else of the cache).
    static void Decode(Decoded& decoded, float scale, ShrinkBuffers& buffers);
    const CachedTexture& Store(Decoded& decoded, const std::string& assetName);

    SDL_Renderer* m_Renderer;
    std::function<std::filesystem::path(const std::string&)> m_Resolver;
    std::map<std::string, CachedTexture, std::less<>> m_Textures;
    std::vector<Decoded> m_Pending; // preloaded for the frame being drawn
    // The shrinking buffers of each decoding thread (the first also this thread's), kept so
    // that art first shown in the middle of a level allocates no filter weights or rows.
    std::vector<ShrinkBuffers> m_Buffers;
    float m_Scale = 1.0f;
    float m_PendingScale = 1.0f;
    int m_PendingFrames = 0;
};

} // namespace Vedevuz

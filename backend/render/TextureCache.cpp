// Loading textures with SDL_image, once per asset name and scale; files new to a frame are
// decoded side by side.
#include "backend/render/TextureCache.h"

#include "backend/render/ArtDecode.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace Vedevuz {

namespace {

// True when every pixel of surface has full alpha (a surface without alpha counts as opaque).
bool AllOpaque(SDL_Surface* surface) {
    if (surface->format->Amask == 0) return true;
    // Holds a converted copy until the function returns, so rgba stays valid through the loop; a
    // surface already in RGBA32 is read in place.
    SurfaceHandle converted;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        // Without a converted copy the alpha is unknown, and false is the answer that keeps the
        // texture blended.
        if (!converted) return false;
        rgba = converted.get();
    }
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4 when rows are padded. RGBA32
        // stores its bytes as R, G, B, A on every platform, so a pixel's alpha is at offset 3.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) return false;
    }
    return true;
}

} // namespace

// A file read and shrunk, before it becomes a texture (which only the drawing thread may make).
struct TextureCache::Decoded {
    // Not owned: points to the caller's string, which must live as long as this entry.
    const std::string* Name = nullptr;
    std::filesystem::path File;
    SurfaceHandle Surface;
    bool Opaque = false;
    std::string Error; // set when Surface is null
};

void TextureCache::SetScale(float scale) {
    // NaN, infinity, zero and negative scales become 1, as do enlargements: 1.5 is taken as 1.
    if (!std::isfinite(scale) || !(scale > 0.0f) || scale > 1.0f) scale = 1.0f;
    if (scale == m_Scale) {
        m_PendingFrames = 0;
        return;
    }
    // A different value restarts the count, so a window being dragged through new sizes stays at 1
    // and never reaches kSettleFrames until it rests.
    if (scale != m_PendingScale) {
        m_PendingScale = scale;
        m_PendingFrames = 0;
    }
    ++m_PendingFrames;
    if (m_Textures.empty() || m_PendingFrames >= kSettleFrames) {
        // Ends the life of every reference Get has returned. The textures were shrunk for the old
        // scale, so they are loaded anew as they are asked for.
        m_Textures.clear();
        m_Scale = scale;
        m_PendingFrames = 0;
    }
}

// May run on a helper thread, so a failure is only written into decoded.Error; Store logs it later
// on the drawing thread.
void TextureCache::Decode(Decoded& decoded, float scale, ShrinkBuffers& buffers) {
    const std::string& assetName = *decoded.Name;
    if (decoded.File.empty()) {
        decoded.Error = "Texture '" + assetName + "': not a valid asset name";
        return;
    }
    std::string error;
    SurfaceHandle surface = DecodeShrunk(decoded.File, scale, buffers, error);
    if (!surface) {
        decoded.Error = "Texture '" + assetName + "': " + error;
        return;
    }
    // Must come before the move, which leaves surface empty.
    decoded.Opaque = AllOpaque(surface.get());
    decoded.Surface = std::move(surface);
}

// One set of buffers for each possible decoder, made here and not resized in this file, so the
// references Preload hands to its helpers stay valid.
TextureCache::TextureCache(SDL_Renderer* renderer, std::function<std::filesystem::path(const std::string&)> resolver)
    : m_Renderer(renderer), m_Resolver(std::move(resolver)), m_Buffers(kMaxDecoders) {}

TextureCache::~TextureCache() = default;

// A failure is stored too, as an entry with a null Texture. The next Get finds that entry, so the
// file is neither read nor reported again until the scale changes.
const CachedTexture& TextureCache::Store(Decoded& decoded, const std::string& assetName) {
    CachedTexture loaded;
    if (!decoded.Surface) {
        Log::Error(decoded.Error);
    } else {
        loaded.Texture.reset(SDL_CreateTextureFromSurface(m_Renderer, decoded.Surface.get()));
        if (!loaded.Texture) {
            Log::Error("Texture '" + assetName + "': cannot make a texture of '" + decoded.File.string() + "': " + SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(loaded.Texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(loaded.Texture.get(), SDL_ScaleModeLinear);
            loaded.Opaque = decoded.Opaque;
        }
    }
    // Map entries do not move when others are added, so the returned reference survives later
    // loads.
    return m_Textures.emplace(assetName, std::move(loaded)).first->second;
}

const CachedTexture& TextureCache::Get(const std::string& assetName) {
    auto found = m_Textures.find(assetName);
    if (found != m_Textures.end()) return found->second;
    auto pending = std::find_if(m_Pending.begin(), m_Pending.end(), [&](const Decoded& d) { return *d.Name == assetName; });
    if (pending != m_Pending.end()) {
        // Store reads the decoded surface, so the pending entry is erased only afterwards; the
        // reference returned points into m_Textures, not into m_Pending.
        const CachedTexture& stored = Store(*pending, assetName);
        m_Pending.erase(pending);
        return stored;
    }
    Decoded decoded;
    decoded.Name = &assetName;
    // Without a resolver File stays empty, and Decode turns that into an error.
    if (m_Resolver) decoded.File = m_Resolver(assetName);
    Decode(decoded, m_Scale, m_Buffers.front());
    return Store(decoded, assetName);
}

void TextureCache::DropPreloaded() { m_Pending.clear(); }

void TextureCache::Preload(const std::vector<const std::string*>& names) {
    std::vector<Decoded>& files = m_Pending;
    files.clear();
    for (const std::string* name : names) {
        if (m_Textures.count(*name) != 0) continue;
        // Names are compared by content, so two quads naming the same art through different
        // strings decode it once.
        if (std::any_of(files.begin(), files.end(), [name](const Decoded& d) { return *d.Name == *name; })) continue;
        Decoded& decoded = files.emplace_back();
        decoded.Name = name;
        if (m_Resolver) decoded.File = m_Resolver(*name);
    }
    if (files.empty()) return;
    // Each thread takes the next index by incrementing this counter, so no file is decoded twice.
    // With three files and two threads, 0 and 1 go first and whichever thread is done sooner takes
    // 2. The files vector must not change size meanwhile.
    std::atomic<std::size_t> next{0};
    const float scale = m_Scale;
    auto work = [&files, &next, scale](ShrinkBuffers& buffers) {
        for (std::size_t i = next++; i < files.size(); i = next++) Decode(files[i], scale, buffers);
    };
#ifdef __EMSCRIPTEN__
    // The page has no worker threads: its art is decoded on the one thread it runs on.
    work(m_Buffers.front());
#else
    // hardware_concurrency may return 0, hence the lower bound of 1. Five files on eight cores
    // give 2 threads; a single file gives 1, and no helper is started.
    const unsigned threads = std::min<unsigned>({static_cast<unsigned>(files.size()), std::max(1u, std::thread::hardware_concurrency()), kMaxDecoders});
    {
        std::vector<std::jthread> helpers;
        // Counting starts at 1 because the calling thread is a decoder as well and uses the first
        // buffers.
        for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work, std::ref(m_Buffers[i]));
        work(m_Buffers.front());
    } // the helpers are joined here
#endif
}

} // namespace Vedevuz

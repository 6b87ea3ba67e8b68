// Rasterised texts kept as textures between frames: a text is drawn anew only when its font,
// size, colour, alignment or string changed. Entries unused for a while are dropped; a full cache
// gives the least recently used entry to the new text; and at the end of a frame the least
// recently drawn entries give up their textures while the texts' pixels pass a budget (a text
// tweened through many sizes would otherwise keep a texture of every size for kKeepFrames
// frames). Dropped and replaced entries keep their storage, so a text drawn anew allocates
// nothing of the cache's own.
#pragma once

#include "backend/render/FontSet.h"
#include "backend/render/RecyclingCache.h"
#include "engine/render/DrawList.h"
#include "engine/ui/TextFit.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

struct TextTexture {
    TextureHandle Texture; // null when the text has nothing to draw (empty, or its font failed)
    int Width = 0;
    int Height = 0;
};

class TextCache {
public:
    // Entries not drawn for this many frames are dropped at the end of a frame.
    static constexpr long long kKeepFrames = 120;
    // Bytes of text pixels kept at the most at the end of a frame; texts drawn in that frame
    // are kept whatever their size.
    static constexpr std::size_t kMaxTextureBytes = std::size_t{4} << 20;
    // Entries of each kind (textures, fitted texts) the cache holds before it replaces the least
    // recently used; more only while a single frame draws more texts than that.
    static constexpr std::size_t kCapacity = 256;

    TextCache(SDL_Renderer* renderer, FontSet& fonts);

    // The texture of a text run, rasterised in the run's colour on transparent (alpha is
    // left to the caller). Counts a hit or a miss.
    const TextTexture& Get(const DrawText& text);
    // The lines and size of a text with a FitSize, fitted in reference pixels (the scale is
    // Box.h / FitSize.y); cached like the textures. Its Box must not be empty.
    const FittedText& Fit(const DrawText& text);
    // The extent of one line at pixelSize, as Get draws it; zero when the font cannot be served.
    TextExtent MeasureLine(const std::string& font, std::string_view line, int pixelSize);
    // Ends a frame: drops entries unused for kKeepFrames frames, and the least recently used
    // ones not drawn in it while their pixels take more than kMaxTextureBytes.
    void EndFrame();
    // Forgets every text (its storage is kept for the next ones).
    void Clear();
    TextCacheStats Stats() const { return {m_Hits, m_Misses, m_Textures.Size(), m_TextureBytes}; }

private:
    // A stretch of a line drawn in one font of the chain.
    struct Run {
        TTF_Font* Font = nullptr;
        std::string Text;
    };
    // One line of a text being rasterised: its pieces, each drawn in its run's font.
    struct Line {
        std::vector<SurfaceHandle> Pieces;
        std::vector<TTF_Font*> Fonts;
        int Width = 0;
        int Ascent = 0;
        int Descent = 0;
    };
    TextTexture Rasterise(const DrawText& text, int pixelSize, SDL_Color colour);
    // Splits line into m_Runs[0, m_RunCount) by the first font of chain that has each glyph.
    void SplitRuns(std::string_view line, FontChain& chain);
    // Starts m_Key with the font and size; the caller appends the rest of its key.
    void StartKey(const std::string& font, int pixelSize);

    SDL_Renderer* m_Renderer;
    FontSet& m_Fonts;
    RecyclingCache<TextTexture> m_Textures;
    RecyclingCache<FittedText> m_Fits;
    // The key of the text being looked up, reused so that a hit allocates nothing.
    std::string m_Key;
    // Working buffers of rasterising and measuring, kept so that a text drawn anew allocates
    // only its cache entry (and what SDL_ttf allocates itself).
    std::vector<char32_t> m_Points;
    std::vector<Run> m_Runs;
    std::size_t m_RunCount = 0;
    std::vector<Line> m_Lines;
    std::size_t m_TextureBytes = 0; // pixels of the entries' textures
    TextFitBuffers m_FitBuffers;
    long long m_Frame = 0;
    long long m_Hits = 0;
    long long m_Misses = 0;
};

// The colour channel of a 0..1 float, rounded.
Uint8 ColourByte(float channel);

} // namespace Vedevuz

// Text rasterising with SDL_ttf: lines split at '\n', each line split into runs by the first font
// of the chain that has the glyph, runs composed on one transparent surface. UI texts are fitted
// into their rect with the same runs measured.
#include "backend/render/TextCache.h"

#include "backend/render/Utf8.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Vedevuz {

// Turns texts into textures and fitted layouts and keeps both under string keys. Get and Fit build
// a key in the shared m_Key, search their own map and on a miss do the costly work: Rasterise for
// a texture, FitText with MeasureLine as its ruler for a layout. Rasterise and MeasureLine cut a
// line with SplitRuns over a chain from the same FontSet, so layout and drawing split texts alike.
// A lookup stamps its entry with m_Frame; EndFrame advances that count and sweeps out old stamps.
Uint8 ColourByte(float channel) {
    // Written as a negation so that NaN also gives 0 and never reaches lround.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<Uint8>(std::lround(channel * 255.0f));
}

namespace {

// Room kept from the start for fitted texts: lines in each entry, line strings to share among
// them and bytes in each; and code points, break offsets and lines of the text being wrapped.
constexpr std::size_t kFittedLinesKept = 4;
constexpr std::size_t kSpareLines = 512;
constexpr std::size_t kFittedLineRoom = 48;
constexpr std::size_t kWrapPoints = 256;
constexpr std::size_t kWrapLines = 32;

void ReleaseTexture(TextTexture& texture) { texture = {}; }
std::size_t BytesOf(const TextTexture& texture) {
    return static_cast<std::size_t>(texture.Width) * static_cast<std::size_t>(texture.Height) * 4;
}
// A fitted text holds only its lines' buffers, kept for the entry's next text.
void KeepLines(FittedText&) {}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts)
    : m_Renderer(renderer), m_Fonts(fonts), m_Textures(kCapacity),
      m_Fits(kCapacity, [](FittedText& fitted) { fitted.Lines.reserve(kFittedLinesKept); }) {
    m_Points.reserve(kWrapPoints);
    m_FitBuffers.Points.reserve(kWrapPoints);
    m_FitBuffers.Breaks.reserve(kWrapPoints);
    m_FitBuffers.Lines.reserve(kWrapLines);
    // Every line string can go back to the spares: kCapacity entries of kFittedLinesKept lines.
    m_FitBuffers.SpareLines.reserve(kCapacity * kFittedLinesKept + kSpareLines);
    m_FitBuffers.SpareLines.resize(kSpareLines);
    for (std::string& line : m_FitBuffers.SpareLines) line.reserve(kFittedLineRoom);
}

void TextCache::Clear() {
    m_Textures.Clear(ReleaseTexture);
    m_Fits.Clear(KeepLines);
    m_TextureBytes = 0;
}

void TextCache::SplitRuns(std::string_view line, FontChain& chain) {
    Utf8::Decode(line, m_Points);
    m_RunCount = 0;
    for (char32_t point : m_Points) {
        TTF_Font* chosen = m_Fonts.FontFor(chain, point);
        if (m_RunCount == 0 || m_Runs[m_RunCount - 1].Font != chosen) {
            if (m_RunCount == m_Runs.size()) m_Runs.emplace_back();
            m_Runs[m_RunCount].Font = chosen;
            m_Runs[m_RunCount].Text.clear();
            ++m_RunCount;
        }
        Utf8::Append(m_Runs[m_RunCount - 1].Text, point);
    }
}

// The separators keep the fields apart: font "A1" at size 2 and font "A" at size 12 would
// otherwise give the same key.
void TextCache::StartKey(const std::string& font, int pixelSize) {
    m_Key.clear();
    m_Key += font;
    m_Key += '\x1f';
    m_Key += std::to_string(pixelSize);
    m_Key += '\x1f';
}

const TextTexture& TextCache::Get(const DrawText& text) {
    const int pixelSize = std::clamp(static_cast<int>(std::lround(text.PixelSize)), 1, 1024);
    const SDL_Color colour{ColourByte(text.Tint.r), ColourByte(text.Tint.g), ColourByte(text.Tint.b), 255};
    StartKey(text.Font, pixelSize);
    m_Key += std::to_string((colour.r << 16) | (colour.g << 8) | colour.b);
    m_Key += '\x1f';
    m_Key += static_cast<char>('0' + static_cast<int>(text.Alignment));
    m_Key += '\x1f';
    m_Key += text.Text;

    if (TextTexture* found = m_Textures.Find(m_Key, m_Frame)) {
        ++m_Hits;
        return *found;
    }
    ++m_Misses;
    TextTexture rendered = Rasterise(text, pixelSize, colour);
    TextTexture& entry = m_Textures.Insert(m_Key, m_Frame);
    m_TextureBytes -= BytesOf(entry); // a replaced entry's (a spare one holds none)
    m_TextureBytes += BytesOf(rendered);
    entry = std::move(rendered); // frees the texture of a replaced entry
    return entry;
}

void TextCache::EndFrame() {
    // Texts not drawn in this frame give up their textures, least recently drawn first, while
    // the pixels kept pass the budget.
    auto release = [this](TextTexture& texture) {
        m_TextureBytes -= BytesOf(texture);
        ReleaseTexture(texture);
    };
    m_Textures.DropLeastRecentWhile([this] { return m_TextureBytes > kMaxTextureBytes; }, m_Frame, release);
    ++m_Frame;
    if (m_Frame % 30 != 0) return;
    m_Textures.DropUnused(m_Frame, kKeepFrames, release);
    m_Fits.DropUnused(m_Frame, kKeepFrames, KeepLines);
}

TextExtent TextCache::MeasureLine(const std::string& font, std::string_view line, int pixelSize) {
    FontChain* chain = m_Fonts.Chain(font, pixelSize);
    if (chain == nullptr) return {};
    TTF_Font* primary = chain->Primary();
    int width = 0;
    int ascent = TTF_FontAscent(primary);
    int descent = -TTF_FontDescent(primary);
    SplitRuns(line, *chain);
    for (std::size_t r = 0; r < m_RunCount; ++r) {
        const Run& run = m_Runs[r];
        int runWidth = 0;
        int runHeight = 0;
        if (TTF_SizeUTF8(run.Font, run.Text.c_str(), &runWidth, &runHeight) != 0 || runWidth <= 0) continue;
        width += runWidth;
        ascent = std::max(ascent, TTF_FontAscent(run.Font));
        descent = std::max(descent, -TTF_FontDescent(run.Font));
    }
    return {static_cast<float>(width), static_cast<float>(std::max(TTF_FontLineSkip(primary), ascent + descent))};
}

const FittedText& TextCache::Fit(const DrawText& text) {
    const float perReference = text.FitSize.y > 0.0f ? text.Box.h / text.FitSize.y : 1.0f;
    const float referenceSize = perReference > 0.0f ? text.PixelSize / perReference : text.PixelSize;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(referenceSize)), 1, 1024);
    StartKey(text.Font, pixelSize);
    m_Key += std::to_string(std::lround(text.FitSize.x * 16.0f));
    m_Key += 'x';
    m_Key += std::to_string(std::lround(text.FitSize.y * 16.0f));
    m_Key += '\x1f';
    m_Key += text.Text;
    if (FittedText* found = m_Fits.Find(m_Key, m_Frame)) return *found;
    // Measuring does not touch the fitted entries, so the new entry is filled in place.
    FittedText& entry = m_Fits.Insert(m_Key, m_Frame);
    FitTextInto(text.Text, text.FitSize, pixelSize, MinFitPixelSize(pixelSize, 1.0f),
                [this, &text](std::string_view line, int size) { return MeasureLine(text.Font, line, size); }, m_FitBuffers,
                entry);
    return entry;
}

TextTexture TextCache::Rasterise(const DrawText& text, int pixelSize, SDL_Color colour) {
    TextTexture result;
    if (text.Text.empty()) return result;
    FontChain* chain = m_Fonts.Chain(text.Font, pixelSize);
    if (chain == nullptr) return result;
    TTF_Font* primary = chain->Primary();

    // The lines of the last text keep their lists' capacity; their pieces were freed with it.
    std::size_t lineCount = 0;
    std::size_t start = 0;
    while (start <= text.Text.size()) {
        std::size_t end = text.Text.find('\n', start);
        if (end == std::string::npos) end = text.Text.size();
        if (lineCount == m_Lines.size()) m_Lines.emplace_back();
        Line& line = m_Lines[lineCount++];
        line.Pieces.clear();
        line.Fonts.clear();
        line.Width = 0;
        line.Ascent = TTF_FontAscent(primary);
        line.Descent = -TTF_FontDescent(primary);
        SplitRuns(std::string_view(text.Text).substr(start, end - start), *chain);
        for (std::size_t r = 0; r < m_RunCount; ++r) {
            const Run& run = m_Runs[r];
            SurfaceHandle piece(TTF_RenderUTF8_Blended(run.Font, run.Text.c_str(), colour));
            if (!piece) continue; // zero width
            line.Width += piece->w;
            line.Ascent = std::max(line.Ascent, TTF_FontAscent(run.Font));
            line.Descent = std::max(line.Descent, -TTF_FontDescent(run.Font));
            line.Pieces.push_back(std::move(piece));
            line.Fonts.push_back(run.Font);
        }
        start = end + 1;
    }
    const auto lines = std::span<Line>(m_Lines.data(), lineCount);
    // The pieces are freed once the text is composed, whatever way this returns.
    struct FreePieces {
        std::span<Line> Lines;
        ~FreePieces() {
            for (Line& line : Lines) line.Pieces.clear();
        }
    } freePieces{lines};

    int width = 0;
    int height = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.Width);
        height += std::max(TTF_FontLineSkip(primary), line.Ascent + line.Descent);
    }
    if (width <= 0 || height <= 0) return result;
    SurfaceHandle canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return result;
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, colour.r, colour.g, colour.b, 0));

    int top = 0;
    for (const Line& line : lines) {
        int x = 0;
        if (text.Alignment == DrawText::Align::Center) x = (width - line.Width) / 2;
        else if (text.Alignment == DrawText::Align::Right) x = width - line.Width;
        for (std::size_t i = 0; i < line.Pieces.size(); ++i) {
            SDL_Surface* piece = line.Pieces[i].get();
            SDL_Rect target{x, top + line.Ascent - TTF_FontAscent(line.Fonts[i]), piece->w, piece->h};
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(piece, nullptr, canvas.get(), &target);
            x += piece->w;
        }
        top += std::max(TTF_FontLineSkip(primary), line.Ascent + line.Descent);
    }

    result.Texture.reset(SDL_CreateTextureFromSurface(m_Renderer, canvas.get()));
    if (!result.Texture) return result;
    SDL_SetTextureBlendMode(result.Texture.get(), SDL_BLENDMODE_BLEND);
    result.Width = width;
    result.Height = height;
    return result;
}

} // namespace Vedevuz

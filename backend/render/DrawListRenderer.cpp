// Quads as SDL_RenderGeometry triangles (tiles, fills, flips, rotation, tint), texts as cached
// textures placed in their boxes (UI texts wrapped and shrunk to fit them first).
#include "backend/render/DrawListRenderer.h"

#include "backend/render/QuadGeometry.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

struct DrawListRenderer::Impl {
    Impl(SDL_Renderer* renderer, RenderResolvers resolvers)
        : Renderer(renderer), Textures(renderer, std::move(resolvers.Texture)), Fonts(std::move(resolvers.Font)),
          Texts(renderer, Fonts) {}

    void DrawQuad(const Vedevuz::DrawQuad& quad);
    // An upright quad showing its whole texture once (or a plain colour), drawn as one rectangle
    // copy without triangles: a texture kept at its drawn size is then copied pixel for pixel.
    // False when the quad needs triangles (tiles, fills, flips, rotation).
    // An opaque texture at full alpha is copied without blending (the same pixels, far faster).
    bool DrawPlain(const Vedevuz::DrawQuad& quad, SDL_Texture* texture, SDL_Color colour, bool opaque);
    void DrawText(const Vedevuz::DrawText& text);

    // List pixels to output pixels.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    SDL_Renderer* Renderer;
    TextureCache Textures;
    FontSet Fonts;
    TextCache Texts;
    QuadGeometry Geometry;
    std::vector<SDL_Vertex> Vertices;
    Vedevuz::DrawText Shown; // the text being drawn, in output pixels
    std::vector<const std::string*> NewTextures; // of the frame being drawn, not loaded yet
};

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, RenderResolvers resolvers)
    : m_Impl(std::make_unique<Impl>(renderer, std::move(resolvers))) {}

DrawListRenderer::~DrawListRenderer() = default;

TextCacheStats DrawListRenderer::TextStats() const { return m_Impl->Texts.Stats(); }

FittedText DrawListRenderer::FitText(const Vedevuz::DrawText& text) {
    // Only a text with both a fit size and a box that has an area is fitted; others are measured
    // line by line below.
    if (text.FitSize.x > 0.0f && text.FitSize.y > 0.0f && text.Box.w > 0.0f && text.Box.h > 0.0f)
        return m_Impl->Texts.Fit(text);
    FittedText lines;
    // Font sizes are whole pixels from 1 to 1024, so a size of 0.3 rounds to 0 and is raised to 1.
    lines.PixelSize = std::clamp(static_cast<int>(std::lround(text.PixelSize)), 1, 1024);
    std::size_t start = 0;
    // The <= gives an empty text one empty line and keeps the empty line after a final '\n'. For
    // "a\nb" the start goes 0, 2, 4 and the loop ends after two lines.
    while (start <= text.Text.size()) {
        const std::size_t end = std::min(text.Text.find('\n', start), text.Text.size());
        lines.Lines.push_back(text.Text.substr(start, end - start));
        const TextExtent extent = m_Impl->Texts.MeasureLine(text.Font, lines.Lines.back(), lines.PixelSize);
        lines.Extent.Width = std::max(lines.Extent.Width, extent.Width);
        lines.Extent.Height += extent.Height;
        start = end + 1;
    }
    lines.Fits = true;
    return lines;
}

void DrawListRenderer::ResetFonts() {
    // The rasterised texts go before the fonts they were made from.
    m_Impl->Texts.Clear();
    m_Impl->Fonts.Reset();
}

void DrawListRenderer::Draw(const DrawList& list) {
    SDL_Renderer* renderer = m_Impl->Renderer;
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ColourByte(list.Clear.r), ColourByte(list.Clear.g), ColourByte(list.Clear.b), 255);
    SDL_RenderClear(renderer);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    m_Impl->ScaleX = 1.0f;
    m_Impl->ScaleY = 1.0f;
    if (list.ScreenWidth > 0 && list.ScreenHeight > 0) {
        m_Impl->ScaleX = static_cast<float>(outputWidth) / static_cast<float>(list.ScreenWidth);
        m_Impl->ScaleY = static_cast<float>(outputHeight) / static_cast<float>(list.ScreenHeight);
    }
    m_Impl->Textures.SetScale(list.ArtScale * std::min(m_Impl->ScaleX, m_Impl->ScaleY));
    // Art new to this frame is loaded all at once, its files decoded side by side (art of
    // invisible quads is not loaded, as drawing them does not load it either).
    m_Impl->NewTextures.clear();
    for (const DrawItem& item : list.Items) {
        const DrawQuad& quad = item.Quad;
        if (item.Type == DrawItem::Kind::Quad && ColourByte(quad.Tint.a) != 0 && !quad.Texture.empty() && !m_Impl->Textures.Has(quad.Texture))
            m_Impl->NewTextures.push_back(&quad.Texture);
    }
    for (const std::string& texture : list.ArtAhead)
        if (!m_Impl->Textures.Has(texture)) m_Impl->NewTextures.push_back(&texture);
    if (!m_Impl->NewTextures.empty()) m_Impl->Textures.Preload(m_Impl->NewTextures);
    // Art asked for ahead is made into textures now, drawn or not.
    for (const std::string& texture : list.ArtAhead) m_Impl->Textures.Get(texture);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.Items) {
        if (item.Type == DrawItem::Kind::Quad) m_Impl->DrawQuad(item.Quad);
        else m_Impl->DrawText(item.Text);
    }
    m_Impl->Textures.DropPreloaded();
    m_Impl->Texts.EndFrame();
}

void DrawListRenderer::Impl::DrawQuad(const Vedevuz::DrawQuad& quad) {
    const SDL_Color colour{ColourByte(quad.Tint.r), ColourByte(quad.Tint.g), ColourByte(quad.Tint.b), ColourByte(quad.Tint.a)};
    if (colour.a == 0) return;
    const CachedTexture* cached = quad.Texture.empty() ? nullptr : &Textures.Get(quad.Texture);
    SDL_Texture* texture = cached != nullptr ? cached->Texture.get() : nullptr;
    if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (DrawPlain(quad, texture, colour, cached != nullptr && cached->Opaque)) return;
    Geometry.Clear();
    BuildQuadGeometry(quad, Geometry);
    if (Geometry.Indices.empty()) return;
    // Quads that stay upright land on whole pixels: tiles of a belt then meet without gaps or
    // overlaps (software rectangles would otherwise be cut short at fractional edges).
    const float quarterTurns = quad.RotationDegrees / 90.0f;
    const bool upright = std::abs(quarterTurns - std::round(quarterTurns)) < 1e-4f;
    Vertices.clear();
    for (const GeometryVertex& v : Geometry.Vertices) {
        float x = v.X * ScaleX;
        float y = v.Y * ScaleY;
        if (upright) {
            x = std::round(x);
            y = std::round(y);
        }
        Vertices.push_back({{x, y}, colour, {v.U, v.V}});
    }
    SDL_RenderGeometry(Renderer, texture, Vertices.data(), static_cast<int>(Vertices.size()), Geometry.Indices.data(),
                       static_cast<int>(Geometry.Indices.size()));
}

bool DrawListRenderer::Impl::DrawPlain(const Vedevuz::DrawQuad& quad, SDL_Texture* texture, SDL_Color colour, bool opaque) {
    const ScreenRect& dst = quad.Destination;
    const ScreenRect& uv = quad.SourceUV;
    if (quad.FillMethod != Vedevuz::DrawQuad::Fill::None || quad.FlipX || quad.FlipY) return false;
    if (uv.x != 0.0f || uv.y != 0.0f || uv.w != 1.0f || uv.h != 1.0f) return false;
    if (!(std::abs(std::remainder(quad.RotationDegrees, 360.0f)) < 1e-4f)) return false;
    if (!(dst.w > 0.0f) || !(dst.h > 0.0f) || !std::isfinite(dst.x + dst.y + dst.w + dst.h)) return false;
    // Whole pixels at both edges, as the geometry path places upright quads.
    const float left = std::round(dst.x * ScaleX);
    const float top = std::round(dst.y * ScaleY);
    const float right = std::round((dst.x + dst.w) * ScaleX);
    const float bottom = std::round((dst.y + dst.h) * ScaleY);
    constexpr float kReach = 1e6f; // beyond any screen; also keeps the int conversion defined
    if (std::abs(left) > kReach || std::abs(top) > kReach || std::abs(right) > kReach || std::abs(bottom) > kReach) return false;
    const SDL_Rect target{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                          static_cast<int>(bottom - top)};
    if (target.w <= 0 || target.h <= 0) return true;
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(Renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(Renderer, &target);
        return true;
    }
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    if (opaque && colour.a == 255) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(Renderer, texture, nullptr, &target);
    return true;
}

void DrawListRenderer::Impl::DrawText(const Vedevuz::DrawText& text) {
    const Uint8 alpha = ColourByte(text.Tint.a);
    if (alpha == 0 || text.Text.empty()) return;
    // Texts are rasterised at the size they are shown, not scaled afterwards. The copy reuses
    // the last text's buffers.
    Vedevuz::DrawText& shown = Shown;
    shown = text;
    shown.PixelSize = text.PixelSize * ScaleY;
    if (text.FitSize.x > 0.0f && text.FitSize.y > 0.0f) {
        // Fitted in reference pixels, so the breaks stay put while the window or a tween scales it.
        if (!(text.Box.w > 0.0f && text.Box.h > 0.0f)) return;
        const FittedText& fitted = Texts.Fit(text);
        shown.Text.clear();
        for (std::size_t i = 0; i < fitted.Lines.size(); ++i) {
            if (i > 0) shown.Text += '\n';
            shown.Text += fitted.Lines[i];
        }
        shown.PixelSize = static_cast<float>(fitted.PixelSize) * text.Box.h / text.FitSize.y * ScaleY;
    }
    shown.Box = {text.Box.x * ScaleX, text.Box.y * ScaleY, text.Box.w * ScaleX, text.Box.h * ScaleY};
    const TextTexture& rendered = Texts.Get(shown);
    if (!rendered.Texture) return;
    const auto width = static_cast<float>(rendered.Width);
    const auto height = static_cast<float>(rendered.Height);
    const ScreenRect& box = shown.Box;
    float x = box.x;
    if (text.Alignment == Vedevuz::DrawText::Align::Center) x = box.x + 0.5f * (box.w - width);
    else if (text.Alignment == Vedevuz::DrawText::Align::Right) x = box.x + box.w - width;
    const float y = box.y + 0.5f * (box.h - height);
    // Whole pixels keep glyphs sharp.
    const SDL_FRect target{std::round(x), std::round(y), width, height};
    SDL_SetTextureAlphaMod(rendered.Texture.get(), alpha);
    SDL_RenderCopyF(Renderer, rendered.Texture.get(), nullptr, &target);
}

} // namespace Vedevuz

// Quads as SDL_RenderGeometry triangles (tiles, fills, flips, rotation, tint), texts as cached
// textures placed in their boxes (UI texts wrapped and shrunk to fit them first).
#include "backend/render/DrawListRenderer.h"

#include "backend/render/QuadGeometry.h"
#include "backend/render/TextCache.h"
#include "backend/render/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

// Turns a draw list into SDL calls: quads become tinted triangles, texts become cached textures
// copied to whole pixels. Draw clears the output, works out the scale from list to output pixels
// and then walks the items in order, so later ones cover earlier ones. DrawQuad and DrawText read
// that scale from the shared state, so it must be set before either runs. FitText answers layout
// questions from the same text cache without drawing.
struct DrawListRenderer::Impl {
    Impl(SDL_Renderer* renderer, RenderResolvers resolvers)
        : Renderer(renderer), Textures(renderer, std::move(resolvers.Texture)), Fonts(std::move(resolvers.Font)),
          Texts(renderer, Fonts) {}

    void DrawQuad(const Vedevuz::DrawQuad& quad);
    void DrawText(const Vedevuz::DrawText& text);

    // List pixels to output pixels.
    float ScaleX = 1.0f;
    float ScaleY = 1.0f;

    SDL_Renderer* Renderer;
    TextureCache Textures;
    // Must stay declared before Texts, whose constructor receives it: members are initialised in
    // the order of declaration.
    FontSet Fonts;
    TextCache Texts;
    // Geometry and Vertices are scratch buffers, cleared for each quad but kept between quads so
    // that their memory is reused.
    QuadGeometry Geometry;
    std::vector<SDL_Vertex> Vertices;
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
    // Scaling is done here on each coordinate; a scale left on the renderer would be applied on
    // top of it.
    SDL_RenderSetScale(renderer, 1.0f, 1.0f);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ColourByte(list.Clear.r), ColourByte(list.Clear.g), ColourByte(list.Clear.b), 255);
    SDL_RenderClear(renderer);
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    m_Impl->ScaleX = 1.0f;
    m_Impl->ScaleY = 1.0f;
    // A 1280x720 list on a 1920x1080 output scales by 1.5 both ways. A list without a size keeps
    // the scale 1, which also avoids a division by zero.
    if (list.ScreenWidth > 0 && list.ScreenHeight > 0) {
        m_Impl->ScaleX = static_cast<float>(outputWidth) / static_cast<float>(list.ScreenWidth);
        m_Impl->ScaleY = static_cast<float>(outputHeight) / static_cast<float>(list.ScreenHeight);
    }
    // Quads without a texture blend by this mode; textured ones follow the blend mode of their
    // texture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.Items) {
        if (item.Type == DrawItem::Kind::Quad) m_Impl->DrawQuad(item.Quad);
        else m_Impl->DrawText(item.Text);
    }
    m_Impl->Texts.EndFrame();
}

void DrawListRenderer::Impl::DrawQuad(const Vedevuz::DrawQuad& quad) {
    const SDL_Color colour{ColourByte(quad.Tint.r), ColourByte(quad.Tint.g), ColourByte(quad.Tint.b), ColourByte(quad.Tint.a)};
    // An invisible quad leaves before the lookup, so it does not ask the cache for its texture.
    if (colour.a == 0) return;
    // Without a texture name the triangles are filled with the plain tint.
    SDL_Texture* texture = quad.Texture.empty() ? nullptr : Textures.Get(quad.Texture);
    Geometry.Clear();
    BuildQuadGeometry(quad, Geometry);
    if (Geometry.Indices.empty()) return;
    // Quads that stay upright land on whole pixels: tiles of a belt then meet without gaps or
    // overlaps (software rectangles would otherwise be cut short at fractional edges).
    const float quarterTurns = quad.RotationDegrees / 90.0f;
    // 180 degrees is 2 quarter turns and counts as upright; 45 degrees is 0.5 and does not. The
    // tolerance of 0.0001 turns is about 0.009 degrees, enough to absorb float rounding.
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

void DrawListRenderer::Impl::DrawText(const Vedevuz::DrawText& text) {
    const Uint8 alpha = ColourByte(text.Tint.a);
    if (alpha == 0 || text.Text.empty()) return;
    // Texts are rasterised at the size they are shown, not scaled afterwards.
    Vedevuz::DrawText shown = text;
    // The font size follows the vertical scale alone; a differing horizontal scale moves and
    // widens the box but does not stretch the glyphs.
    shown.PixelSize = text.PixelSize * ScaleY;
    if (text.FitSize.x > 0.0f && text.FitSize.y > 0.0f) {
        // Fitted in reference pixels, so the breaks stay put while the window or a tween scales it.
        if (!(text.Box.w > 0.0f && text.Box.h > 0.0f)) return;
        // The unscaled text is passed, not shown, so the fit does not depend on ScaleY.
        const FittedText& fitted = Texts.Fit(text);
        // The chosen breaks are written into the text as '\n', so three fitted lines carry two of
        // them.
        shown.Text.clear();
        for (std::size_t i = 0; i < fitted.Lines.size(); ++i) {
            if (i > 0) shown.Text += '\n';
            shown.Text += fitted.Lines[i];
        }
        // The fitted size grows with the box and then with the output: 30 pixels fitted into a
        // height of 50, shown in a box 100 high at scale 1.5, gives 30 * 100 / 50 * 1.5 = 90.
        shown.PixelSize = static_cast<float>(fitted.PixelSize) * text.Box.h / text.FitSize.y * ScaleY;
    }
    shown.Box = {text.Box.x * ScaleX, text.Box.y * ScaleY, text.Box.w * ScaleX, text.Box.h * ScaleY};
    const TextTexture& rendered = Texts.Get(shown);
    if (!rendered.Texture) return;
    const auto width = static_cast<float>(rendered.Width);
    const auto height = static_cast<float>(rendered.Height);
    const ScreenRect& box = shown.Box;
    float x = box.x;
    // For a box at x 100 that is 200 wide, a text 50 wide starts at 175 when centred and at 250
    // when right aligned. A centred text wider than its box sticks out equally on both sides.
    if (text.Alignment == Vedevuz::DrawText::Align::Center) x = box.x + 0.5f * (box.w - width);
    else if (text.Alignment == Vedevuz::DrawText::Align::Right) x = box.x + box.w - width;
    const float y = box.y + 0.5f * (box.h - height);
    // Whole pixels keep glyphs sharp.
    const SDL_FRect target{std::round(x), std::round(y), width, height};
    // The alpha stays on the texture after the copy, so it is set anew for every draw of a cached
    // text.
    SDL_SetTextureAlphaMod(rendered.Texture.get(), alpha);
    SDL_RenderCopyF(Renderer, rendered.Texture.get(), nullptr, &target);
}

} // namespace Vedevuz

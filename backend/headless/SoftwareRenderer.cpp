// An RGBA surface with SDL's software renderer on it.
#include "backend/headless/SoftwareRenderer.h"

#include "backend/render/DrawListRenderer.h"
#include "backend/render/SdlHandles.h"
#include "backend/render/SdlSubsystems.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Vedevuz {

// Renders draw lists into a surface in memory and copies the picture out as packed RGBA rows. The
// constructor builds a chain in which each link needs the one before: SDL's subsystems, the
// surface, a software renderer on that surface, and the drawing code on that renderer. Draw passes
// the list to the drawing code and flushes, after which Snapshot reads the surface's pixels
// directly. The text queries go to the same drawing object as Draw, so they share its fonts and
// cached texts.
struct SoftwareRenderer::Impl {
    SdlSubsystems Subsystems{SdlSubsystems::Fonts};
    SurfaceHandle Surface;
    RendererHandle Renderer;
    std::unique_ptr<DrawListRenderer> Drawing;
};

SoftwareRenderer::SoftwareRenderer(int width, int height, RenderResolvers resolvers) : m_Impl(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error("Software renderer: size " + std::to_string(width) + "x" + std::to_string(height) + " is not positive");
    // RGBA32 means the bytes lie as R, G, B, A on any byte order, which lets Snapshot copy rows
    // without converting them.
    m_Impl->Surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!m_Impl->Surface) throw std::runtime_error(std::string("Software renderer: no surface: ") + SDL_GetError());
    m_Impl->Renderer.reset(SDL_CreateSoftwareRenderer(m_Impl->Surface.get()));
    if (!m_Impl->Renderer) throw std::runtime_error(std::string("Software renderer: ") + SDL_GetError());
    m_Impl->Drawing = std::make_unique<DrawListRenderer>(m_Impl->Renderer.get(), std::move(resolvers));
}

SoftwareRenderer::~SoftwareRenderer() {
    // Textures go before their renderer, the renderer before its surface.
    m_Impl->Drawing.reset();
    m_Impl->Renderer.reset();
    m_Impl->Surface.reset();
}

int SoftwareRenderer::Width() const { return m_Impl->Surface->w; }
int SoftwareRenderer::Height() const { return m_Impl->Surface->h; }

void SoftwareRenderer::Draw(const DrawList& list) {
    m_Impl->Drawing->Draw(list);
    // SDL may hold draw commands back in a batch; without the flush Snapshot could read pixels
    // that lack the latest items.
    SDL_RenderFlush(m_Impl->Renderer.get());
}

RgbaImage SoftwareRenderer::Snapshot() const {
    const SDL_Surface* surface = m_Impl->Surface.get();
    RgbaImage image;
    image.Width = surface->w;
    image.Height = surface->h;
    // Rows are copied one by one because the surface's pitch may exceed the visible bytes: a
    // 100x50 picture takes 400 bytes a row, 20000 in all.
    const auto rowBytes = static_cast<std::size_t>(surface->w) * 4;
    image.Pixels.resize(rowBytes * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(image.Pixels.data() + rowBytes * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch, rowBytes);
    return image;
}

TextCacheStats SoftwareRenderer::TextStats() const { return m_Impl->Drawing->TextStats(); }
FittedText SoftwareRenderer::FitText(const DrawText& text) { return m_Impl->Drawing->FitText(text); }
void SoftwareRenderer::ResetFonts() { m_Impl->Drawing->ResetFonts(); }

} // namespace Vedevuz

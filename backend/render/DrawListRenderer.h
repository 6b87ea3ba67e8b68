// Draws a DrawList with an SDL renderer: the window's (GPU or software) and the headless
// software renderer share this code, so both show the same frame.
#pragma once

#include "backend/render/RenderResources.h"
#include "engine/render/DrawList.h"

#include <memory>

struct SDL_Renderer;

namespace Vedevuz {

class DrawListRenderer {
public:
    // The renderer is borrowed and must outlive this object.
    DrawListRenderer(SDL_Renderer* renderer, RenderResolvers resolvers);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears to the list's colour and draws its items back to front, scaled from the list's
    // screen size to the renderer's output size. Does not present.
    void Draw(const DrawList& list);
    TextCacheStats TextStats() const;
    // Forgets fonts and rasterised texts (the language and so the font files changed).
    void ResetFonts();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Vedevuz

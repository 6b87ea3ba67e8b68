// Draws a DrawList with an SDL renderer: the window's (GPU or software) and the headless
// software renderer share this code, so both show the same frame.
#pragma once

#include "backend/render/RenderResources.h"
#include "engine/render/DrawList.h"
#include "engine/ui/TextFit.h"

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
    // How a text of a list is laid out: a text with a FitSize as fitted into it (reference
    // pixels), another at its own size split at '\n' (Fits is then true).
    FittedText FitText(const DrawText& text);
    // Forgets fonts and rasterised texts (the language and so the font files changed).
    void ResetFonts();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Vedevuz

// The headless renderer: draws DrawLists into a picture in memory with SDL's software renderer,
// the same drawing code the window uses. Needs no display.
#pragma once

#include "backend/render/RenderResources.h"
#include "backend/render/RgbaImage.h"
#include "engine/render/DrawList.h"
#include "engine/ui/TextFit.h"

#include <memory>

namespace Vedevuz {

class SoftwareRenderer {
public:
    // A width x height picture. Throws std::runtime_error with SDL's reason when SDL cannot
    // start or the size is not positive.
    SoftwareRenderer(int width, int height, RenderResolvers resolvers);
    ~SoftwareRenderer();
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    int Width() const;
    int Height() const;
    // Draws the list over the whole picture (scaled when the list is of another size).
    void Draw(const DrawList& list);
    // The picture as drawn last.
    RgbaImage Snapshot() const;
    TextCacheStats TextStats() const;
    // A text's lines and size as drawn (DrawListRenderer::FitText).
    FittedText FitText(const DrawText& text);
    void ResetFonts();

private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Vedevuz

// Streamed and whole decoding of art files.
#include "backend/render/ArtDecode.h"

#include "backend/render/PngRows.h"

#include <SDL_image.h>

namespace Vedevuz {

// Holds the full picture in memory while shrinking it. An empty handle always comes with error
// set, whether the load or the shrinking failed.
SurfaceHandle DecodeShrunkWhole(const std::filesystem::path& file, float scale, ShrinkBuffers& buffers, std::string& error) {
    SurfaceHandle surface(IMG_Load(file.string().c_str()));
    if (!surface) {
        error = "cannot load '" + file.string() + "': " + IMG_GetError();
        return nullptr;
    }
    const int width = ShrunkSide(surface->w, scale);
    const int height = ShrunkSide(surface->h, scale);
    // Nothing to shrink, so the surface keeps the pixel format SDL_image chose.
    if (width == surface->w && height == surface->h) return surface;
    // The full-size surface is released only by the assignment, after ShrinkSurface has read it.
    surface = ShrinkSurface(surface.get(), width, height, buffers);
    if (!surface) error = "cannot shrink '" + file.string() + "': " + SDL_GetError();
    return surface;
}

// Picks the way by what PngRows can stream; other files, including those it cannot open as such,
// go to DecodeShrunkWhole, which reports its own errors.
SurfaceHandle DecodeShrunk(const std::filesystem::path& file, float scale, ShrinkBuffers& buffers, std::string& error) {
    PngRows rows(file);
    if (!rows.Streamable()) return DecodeShrunkWhole(file, scale, buffers, error);
    const int sourceWidth = rows.Width();
    const int sourceHeight = rows.Height();
    const int channels = rows.Channels();
    const int width = ShrunkSide(sourceWidth, scale);
    const int height = ShrunkSide(sourceHeight, scale);
    const bool shrunk = width != sourceWidth || height != sourceHeight;
    // Unshrunk, the rows go straight into the surface SDL_image would have made; shrunk, the
    // result is RGBA32 as ShrinkSurface makes it.
    const Uint32 format = shrunk || channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, width, height, shrunk ? 32 : channels * 8, format));
    if (!target) {
        error = "cannot load '" + file.string() + "': " + SDL_GetError();
        return nullptr;
    }
    // Returning an empty handle also drops target, so a file that breaks off halfway never yields
    // a half-filled picture.
    auto fail = [&](const std::string& reason) {
        error = "cannot load '" + file.string() + "': " + reason;
        return SurfaceHandle();
    };
    if (!shrunk) {
        // Each row starts at a multiple of the pitch, which may be larger than the row's own bytes
        // because of padding.
        for (int y = 0; y < sourceHeight; ++y)
            if (!rows.NextRow(static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch))
                return fail(rows.Error());
        return target;
    }
    const auto rowBytes = static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(channels);
    // The buffers only grow, so a smaller picture reuses them. An RGB row 1000 pixels wide needs
    // 3000 bytes here and 4000 in Rgba.
    if (buffers.Row.size() < rowBytes) buffers.Row.resize(rowBytes);
    if (channels == 3 && buffers.Rgba.size() < static_cast<std::size_t>(sourceWidth) * 4)
        buffers.Rgba.resize(static_cast<std::size_t>(sourceWidth) * 4);
    RowShrinker shrinker(buffers, sourceWidth, sourceHeight, target.get());
    // Rows must be read and added from top to bottom, each once, as they come out of the file in
    // that order.
    for (int y = 0; y < sourceHeight; ++y) {
        if (!rows.NextRow(buffers.Row.data())) return fail(rows.Error());
        if (channels == 4) {
            shrinker.AddRow(buffers.Row.data());
            continue;
        }
        // Opaque rows get full alpha, as SDL's conversion to RGBA32 gives them.
        const std::uint8_t* in = buffers.Row.data();
        std::uint8_t* out = buffers.Rgba.data();
        for (int x = 0; x < sourceWidth; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
        shrinker.AddRow(buffers.Rgba.data());
    }
    return target;
}

} // namespace Vedevuz

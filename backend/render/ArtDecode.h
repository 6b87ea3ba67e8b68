// Reading an art file into a surface at the size it is drawn at. Eight-bit RGB and RGBA PNGs
// (the game's art) are read one row at a time and shrunk as the rows arrive, so the picture is
// never held at its file size; other files are decoded whole by SDL_image and then shrunk.
// Both ways give the same pixels.
#pragma once

#include "backend/render/ImageShrink.h"
#include "backend/render/SdlHandles.h"

#include <filesystem>
#include <string>

namespace Vedevuz {

// The picture of file shrunk by scale (0 < scale <= 1, each side as ShrunkSide gives it): an
// RGBA32 surface when it was shrunk, else the surface SDL_image would have made of the file.
// Null with error ("cannot load 'FILE': REASON" or "cannot shrink 'FILE': REASON") when the
// file cannot be read. buffers hold the working memory between calls (one set per thread).
SurfaceHandle DecodeShrunk(const std::filesystem::path& file, float scale, ShrinkBuffers& buffers, std::string& error);

// The same, always through SDL_image's decoding of the whole file: what DecodeShrunk's rows
// must match, and the way of the files it cannot read row by row.
SurfaceHandle DecodeShrunkWhole(const std::filesystem::path& file, float scale, ShrinkBuffers& buffers, std::string& error);

} // namespace Vedevuz

// Shrinking a picture once, when it is loaded, to the size it is drawn at: an area average in
// premultiplied alpha, so a transparent border never darkens the edge of what it surrounds and
// drawing then copies pixel for pixel instead of filtering every frame.
#pragma once

#include "backend/render/SdlHandles.h"

namespace Vedevuz {

// The pixel size of a width x height picture shrunk by scale (0 < scale <= 1): each side
// rounded, never below one pixel.
int ShrunkSide(int side, float scale);

// A new RGBA32 surface of width x height (each at most the source's side) whose every pixel is
// the coverage-weighted mean of the source pixels under it. Null with SDL's reason in
// SDL_GetError() when the source cannot be read or the surface cannot be made.
SurfaceHandle ShrinkSurface(SDL_Surface* source, int width, int height);

} // namespace Vedevuz

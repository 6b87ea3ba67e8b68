// Turns one DrawQuad into screen-space triangles: repeated UVs become tiles that each map into
// 0..1 of the texture, fills clip the quad, flips mirror it and rotation turns it about its centre.
#pragma once

#include "engine/render/DrawList.h"

#include <vector>

namespace Vedevuz {

struct GeometryVertex {
    float X = 0.0f; // screen pixels, origin top left, y down
    float Y = 0.0f;
    float U = 0.0f; // texture coordinates in 0..1, v = 0 at the image's top row
    float V = 0.0f;
};

struct QuadGeometry {
    std::vector<GeometryVertex> Vertices;
    std::vector<int> Indices; // three per triangle

    void Clear() {
        Vertices.clear();
        Indices.clear();
    }
};

// Appends the triangles of quad to out. The quad's local square (s right, t down, both 0..1)
// spans Destination; texture coordinates run SourceUV.x + s * SourceUV.w (v likewise, SourceUV.y
// measured from the image's top), split at whole numbers so a belt scrolled by 2.25 and
// repeated three times draws three tiles plus the cut ones. Fills: Horizontal keeps s in
// [0, amount] ([1 - amount, 1] from the end), Vertical keeps t in [1 - amount, 1] (from the
// bottom; [0, amount] from the end), Radial360 keeps the sector that starts at the middle of the
// FillOrigin edge (0 bottom, 1 right, 2 top, 3 left) and sweeps clockwise on screen
// (counter-clockwise from the end). Nothing is appended for an empty quad or fill.
void BuildQuadGeometry(const DrawQuad& quad, QuadGeometry& out);

} // namespace Vedevuz

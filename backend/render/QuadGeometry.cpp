// Tiling, fill clipping, flips and rotation of a quad, as plain triangles.
#include "backend/render/QuadGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Vedevuz {

namespace {

// A belt never repeats its texture more often than this along one side; beyond it the
// texture coordinates are squeezed into this many tiles.
constexpr int kMaxTilesPerAxis = 256;

struct Placement {
    float X, Y, W, H;
    float CentreX, CentreY;
    float Cos, Sin;

    GeometryVertex At(float s, float t, float u, float v) const {
        const float dx = X + s * W - CentreX;
        const float dy = Y + t * H - CentreY;
        return {CentreX + dx * Cos - dy * Sin, CentreY + dx * Sin + dy * Cos, u, v};
    }
};

// One run of a side of the quad that maps into a single copy of the texture.
struct Segment {
    float Local0, Local1; // position on the quad's side, 0..1
    float Tex0, Tex1;     // texture coordinate at each end, 0..1
};

// Sorts the first count values ascending: a plain insertion pass, as there are few of them
// (a handful, at most a few hundred for a belt repeated that often).
void SortFirst(float* values, std::size_t count) {
    for (std::size_t i = 1; i < count; ++i) {
        const float value = values[i];
        std::size_t j = i;
        for (; j > 0 && values[j - 1] > value; --j) values[j] = values[j - 1];
        values[j] = value;
    }
}

// The pieces of one side of a quad, at most one per tile it crosses plus the two cut ends. Kept
// on the stack: a frame draws hundreds of quads and must not allocate for them.
struct Segments {
    static constexpr std::size_t kCapacity = kMaxTilesPerAxis + 2;
    std::array<Segment, kCapacity> Items;
    std::size_t Count = 0;

    const Segment* begin() const { return Items.data(); }
    const Segment* end() const { return Items.data() + Count; }
};

// Splits [local0, local1] (in unflipped local coordinates) where origin + local * span crosses
// a whole number, and gives the pieces in local coordinates of the drawn quad.
void SplitAxis(float local0, float local1, float origin, float span, bool flip, Segments& segments) {
    segments.Count = 0;
    const float from = flip ? 1.0f - local1 : local0; // unflipped range
    const float to = flip ? 1.0f - local0 : local1;
    auto tex = [&](float l) { return origin + l * span; };
    std::array<float, Segments::kCapacity + 1> cuts;
    std::size_t cutCount = 0;
    cuts[cutCount++] = from;
    if (span != 0.0f) {
        const float a = std::min(tex(from), tex(to));
        const float b = std::max(tex(from), tex(to));
        if (b - a <= static_cast<float>(kMaxTilesPerAxis)) {
            // The bound also ends the walk where floats are too coarse for k + 1 to move on.
            for (float k = std::floor(a) + 1.0f; k < b && cutCount < Segments::kCapacity; k += 1.0f)
                cuts[cutCount++] = (k - origin) / span;
        }
    }
    cuts[cutCount++] = to;
    SortFirst(cuts.data(), cutCount);
    for (std::size_t i = 0; i + 1 < cutCount; ++i) {
        const float l0 = cuts[i];
        const float l1 = cuts[i + 1];
        if (!(l1 > l0)) continue;
        const float base = std::floor(tex(0.5f * (l0 + l1)));
        float t0 = tex(l0) - base;
        float t1 = tex(l1) - base;
        if (std::abs(tex(to) - tex(from)) > static_cast<float>(kMaxTilesPerAxis)) {
            t0 = 0.0f; // a degenerate repeat count: one stretched copy
            t1 = 1.0f;
        }
        // Rounding near a tile edge can leave a coordinate a hair outside 0..1, and the
        // renderer refuses a whole batch with any coordinate outside that range.
        t0 = std::clamp(t0, 0.0f, 1.0f);
        t1 = std::clamp(t1, 0.0f, 1.0f);
        if (flip) segments.Items[segments.Count++] = {1.0f - l1, 1.0f - l0, t1, t0};
        else segments.Items[segments.Count++] = {l0, l1, t0, t1};
    }
}

bool Finite(const ScreenRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// The radial sector as a fan around the centre of the local square. Angles are measured
// clockwise on screen from 12 o'clock; the sweep starts at the middle of the origin edge.
void AppendRadial(const DrawQuad& quad, const Placement& place, float amount, QuadGeometry& out) {
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    static constexpr float kOriginAngles[4] = {180.0f, 90.0f, 0.0f, 270.0f}; // bottom, right, top, left
    const float start = kOriginAngles[quad.FillOrigin % 4];
    const float direction = quad.FillFromEnd ? -1.0f : 1.0f;
    const float sweep = amount * 360.0f;
    // How far along the sweep the boundary turns each corner of the square.
    std::array<float, 6> steps{}; // the start, up to four corners, the end
    std::size_t stepCount = 0;
    steps[stepCount++] = 0.0f;
    for (int corner = 0; corner < 4; ++corner) {
        const float cornerAngle = 45.0f + 90.0f * static_cast<float>(corner);
        const float along = std::fmod(direction * (cornerAngle - start) + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep) steps[stepCount++] = along;
    }
    SortFirst(steps.data(), stepCount);
    steps[stepCount++] = sweep;
    const auto& uv = quad.SourceUV;
    auto vertex = [&](float s, float t) {
        const float ls = quad.FlipX ? 1.0f - s : s;
        const float lt = quad.FlipY ? 1.0f - t : t;
        return place.At(s, t, uv.x + ls * uv.w, uv.y + lt * uv.h);
    };
    const int first = static_cast<int>(out.Vertices.size());
    out.Vertices.push_back(vertex(0.5f, 0.5f));
    for (std::size_t step = 0; step < stepCount; ++step) {
        const float along = steps[step];
        const float angle = (start + direction * along) * kDegrees;
        const float dx = std::sin(angle);
        const float dy = -std::cos(angle);
        const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
        out.Vertices.push_back(vertex(0.5f + dx * reach, 0.5f + dy * reach));
    }
    const int count = static_cast<int>(stepCount);
    for (int i = 1; i < count; ++i) {
        out.Indices.push_back(first);
        out.Indices.push_back(first + i);
        out.Indices.push_back(first + i + 1);
    }
}

} // namespace

void BuildQuadGeometry(const DrawQuad& quad, QuadGeometry& out) {
    const ScreenRect& dst = quad.Destination;
    if (!Finite(dst) || !Finite(quad.SourceUV) || !(dst.w > 0.0f) || !(dst.h > 0.0f)) return;
    if (!std::isfinite(quad.RotationDegrees)) return;

    float amount = 1.0f;
    if (quad.FillMethod != DrawQuad::Fill::None) {
        if (!std::isfinite(quad.FillAmount) || !(quad.FillAmount > 0.0f)) return;
        amount = std::min(quad.FillAmount, 1.0f);
    }
    const float radians = quad.RotationDegrees * std::numbers::pi_v<float> / 180.0f;
    const Placement place{dst.x, dst.y, dst.w, dst.h, dst.x + 0.5f * dst.w, dst.y + 0.5f * dst.h,
                          std::cos(radians), std::sin(radians)};

    if (quad.FillMethod == DrawQuad::Fill::Radial360 && amount < 1.0f) {
        AppendRadial(quad, place, amount, out);
        return;
    }

    float s0 = 0.0f, s1 = 1.0f, t0 = 0.0f, t1 = 1.0f;
    if (quad.FillMethod == DrawQuad::Fill::Horizontal) {
        if (quad.FillFromEnd) s0 = 1.0f - amount;
        else s1 = amount;
    } else if (quad.FillMethod == DrawQuad::Fill::Vertical) {
        if (quad.FillFromEnd) t1 = amount;
        else t0 = 1.0f - amount;
    }

    Segments columns;
    Segments rows;
    SplitAxis(s0, s1, quad.SourceUV.x, quad.SourceUV.w, quad.FlipX, columns);
    SplitAxis(t0, t1, quad.SourceUV.y, quad.SourceUV.h, quad.FlipY, rows);
    for (const Segment& row : rows) {
        for (const Segment& column : columns) {
            const int first = static_cast<int>(out.Vertices.size());
            out.Vertices.push_back(place.At(column.Local0, row.Local0, column.Tex0, row.Tex0));
            out.Vertices.push_back(place.At(column.Local1, row.Local0, column.Tex1, row.Tex0));
            out.Vertices.push_back(place.At(column.Local1, row.Local1, column.Tex1, row.Tex1));
            out.Vertices.push_back(place.At(column.Local0, row.Local1, column.Tex0, row.Tex1));
            for (int index : {0, 1, 2, 0, 2, 3}) out.Indices.push_back(first + index);
        }
    }
}

} // namespace Vedevuz

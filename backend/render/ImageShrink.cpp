// Box-filter shrinking in two passes (across each source row as it arrives, then down the
// columns of the rows a target row covers) over premultiplied floats.
#include "backend/render/ImageShrink.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

// Averages the source pixels under each target pixel, with colour weighted by alpha. Compute works
// out the weights of one axis; ShrinkSurface feeds a RowShrinker from the top row down, and AddRow
// narrows each row into a ring of m_Held rows, calling WriteTargetRow once the ring has all that a
// target row covers. The weights and the ring live in the ShrinkBuffers and belong to the picture
// in progress, so one set of buffers serves one RowShrinker at a time.
void AxisWeights::Compute(int sourceSide, int targetSide) {
    if (sourceSide == SourceSide && targetSide == TargetSide) return;
    SourceSide = sourceSide;
    TargetSide = targetSide;
    First.clear();
    Count.clear();
    Offset.clear();
    Weights.clear();
    // Source pixels per target pixel. For 5 -> 2 it is 2.5: target 0 covers 0 to 2.5 with weights
    // 0.4, 0.4, 0.2, and target 1 covers 2.5 to 5 with 0.2, 0.4, 0.4. Both share source pixel 2.
    const double step = static_cast<double>(sourceSide) / static_cast<double>(targetSide);
    for (int i = 0; i < targetSide; ++i) {
        const double from = static_cast<double>(i) * step;
        const double to = std::min(static_cast<double>(sourceSide), static_cast<double>(i + 1) * step);
        const int first = static_cast<int>(std::floor(from));
        // The pixel that starts exactly at the end is left out: for 4 -> 2, target 0 ends at 2 and
        // its last pixel is 1. The min keeps rounding from stepping past the source.
        const int last = std::min(sourceSide - 1, static_cast<int>(std::ceil(to)) - 1);
        First.push_back(first);
        Count.push_back(last - first + 1);
        Offset.push_back(static_cast<int>(Weights.size()));
        for (int s = first; s <= last; ++s) {
            const double covered = std::min(to, static_cast<double>(s + 1)) - std::max(from, static_cast<double>(s));
            Weights.push_back(static_cast<float>(covered / (to - from)));
        }
    }
}

int ShrunkSide(int side, float scale) {
    // Written as a negation so that NaN, like a scale of 1 or more, leaves the side as it is.
    if (!(scale < 1.0f)) return side;
    // Halves round up: 5 at 0.5 gives 3. A side of 10 at 0.01 would round to 0 and is raised to 1.
    return std::clamp(static_cast<int>(std::lround(static_cast<double>(side) * static_cast<double>(scale))), 1, side);
}

RowShrinker::RowShrinker(ShrinkBuffers& buffers, int sourceWidth, int sourceHeight, SDL_Surface* target)
    : m_Buffers(buffers), m_Target(target) {
    buffers.Columns.Compute(sourceWidth, target->w);
    buffers.Rows.Compute(sourceHeight, target->h);
    // The target needs at least one row, or there is no largest count to read.
    m_Held = *std::max_element(buffers.Rows.Count.begin(), buffers.Rows.Count.end());
    const std::size_t rowFloats = static_cast<std::size_t>(target->w) * 4;
    // The buffers only grow. Old contents do no harm, as AddRow fills a slot before WriteTargetRow
    // reads it.
    if (buffers.Narrow.size() < rowFloats * static_cast<std::size_t>(m_Held)) buffers.Narrow.resize(rowFloats * static_cast<std::size_t>(m_Held));
    if (buffers.Sums.size() < rowFloats) buffers.Sums.resize(rowFloats);
}

void RowShrinker::AddRow(const std::uint8_t* row) {
    const AxisWeights& columns = m_Buffers.Columns;
    const AxisWeights& rows = m_Buffers.Rows;
    const int width = m_Target->w;
    // Source row s is kept in slot s % m_Held: a target row's source rows are its last m_Held at most.
    float* out = m_Buffers.Narrow.data() +
                 static_cast<std::size_t>(m_NextSource % m_Held) * static_cast<std::size_t>(width) * 4;
    for (int x = 0; x < width; ++x) {
        const auto ux = static_cast<std::size_t>(x);
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        const int first = columns.First[ux];
        for (int k = 0; k < columns.Count[ux]; ++k) {
            const float w = columns.Weights[static_cast<std::size_t>(columns.Offset[ux] + k)];
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(first + k) * 4;
            // The colours gather value times alpha, so a transparent pixel adds nothing. Opaque
            // red and transparent green at weight 0.5 each give r = 32512.5 and a = 127.5, which
            // ends as red 255 with alpha 128.
            const float alpha = static_cast<float>(p[3]) * w;
            r += static_cast<float>(p[0]) * alpha;
            g += static_cast<float>(p[1]) * alpha;
            b += static_cast<float>(p[2]) * alpha;
            a += alpha;
        }
        out[ux * 4] = r;
        out[ux * 4 + 1] = g;
        out[ux * 4 + 2] = b;
        out[ux * 4 + 3] = a;
    }
    const int source = m_NextSource++;
    while (m_NextTarget < m_Target->h) {
        const auto uy = static_cast<std::size_t>(m_NextTarget);
        // Stops at the first target row that still needs a later source row. For 5 -> 2, row 2
        // completes target 0 and row 4 completes target 1.
        if (rows.First[uy] + rows.Count[uy] - 1 > source) break;
        WriteTargetRow(m_NextTarget++);
    }
}

void RowShrinker::WriteTargetRow(int y) {
    const AxisWeights& rows = m_Buffers.Rows;
    const auto uy = static_cast<std::size_t>(y);
    const std::size_t rowFloats = static_cast<std::size_t>(m_Target->w) * 4;
    float* sums = m_Buffers.Sums.data();
    std::fill(sums, sums + rowFloats, 0.0f);
    for (int k = 0; k < rows.Count[uy]; ++k) {
        const float w = rows.Weights[static_cast<std::size_t>(rows.Offset[uy] + k)];
        // The same slot rule as in AddRow. With three rows held, rows 3 and 4 have replaced 0 and
        // 1 in the ring, while row 2, needed again by target 1, is still in slot 2.
        const float* in = m_Buffers.Narrow.data() + static_cast<std::size_t>((rows.First[uy] + k) % m_Held) * rowFloats;
        for (std::size_t i = 0; i < rowFloats; ++i) sums[i] += in[i] * w;
    }
    // Back to straight alpha.
    auto* out = static_cast<std::uint8_t*>(m_Target->pixels) + static_cast<std::ptrdiff_t>(y) * m_Target->pitch;
    for (std::size_t x = 0; x < static_cast<std::size_t>(m_Target->w); ++x) {
        const float a = sums[x * 4 + 3];
        // Values are never negative: adding a half and truncating rounds them.
        auto channel = [](float value) { return static_cast<std::uint8_t>(std::min(value + 0.5f, 255.0f)); };
        // Without any alpha there is no colour to recover, and the divisions below would be by
        // zero.
        if (a <= 0.0f) {
            out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = out[x * 4 + 3] = 0;
            continue;
        }
        out[x * 4] = channel(sums[x * 4] / a);
        out[x * 4 + 1] = channel(sums[x * 4 + 1] / a);
        out[x * 4 + 2] = channel(sums[x * 4 + 2] / a);
        out[x * 4 + 3] = channel(a);
    }
}

// For a single picture: the working memory is made for this call and dropped after it.
SurfaceHandle ShrinkSurface(SDL_Surface* source, int width, int height) {
    ShrinkBuffers buffers;
    return ShrinkSurface(source, width, height, buffers);
}

SurfaceHandle ShrinkSurface(SDL_Surface* source, int width, int height, ShrinkBuffers& buffers) {
    // Decoded PNGs with alpha are RGBA32 already; others are converted first.
    SurfaceHandle converted;
    SDL_Surface* rgba = source;
    if (source->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return nullptr;
        rgba = converted.get();
    }
    // The weights are meant for shrinking, so a larger request is cut to the source's side.
    width = std::clamp(width, 1, rgba->w);
    height = std::clamp(height, 1, rgba->h);
    SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) return nullptr;
    // Locked only after the steps that can fail, so no early return leaves the surface locked.
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    RowShrinker shrinker(buffers, rgba->w, rgba->h, target.get());
    for (int y = 0; y < rgba->h; ++y)
        shrinker.AddRow(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    return target;
}

} // namespace Vedevuz

// Box-filter shrinking in two passes (rows, then columns) over premultiplied floats.
#include "backend/render/ImageShrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Vedevuz {

namespace {

// How the source pixels of one axis fall into each target pixel: for target i, the source
// pixels First[i] .. First[i] + Count[i] - 1 with the weights Weights[Offset[i] ...] (summing to 1).
struct AxisWeights {
    std::vector<int> First;
    std::vector<int> Count;
    std::vector<int> Offset;
    std::vector<float> Weights;
};

AxisWeights WeightsFor(int sourceSide, int targetSide) {
    AxisWeights axis;
    const double step = static_cast<double>(sourceSide) / static_cast<double>(targetSide);
    for (int i = 0; i < targetSide; ++i) {
        const double from = static_cast<double>(i) * step;
        const double to = std::min(static_cast<double>(sourceSide), static_cast<double>(i + 1) * step);
        const int first = static_cast<int>(std::floor(from));
        const int last = std::min(sourceSide - 1, static_cast<int>(std::ceil(to)) - 1);
        axis.First.push_back(first);
        axis.Count.push_back(last - first + 1);
        axis.Offset.push_back(static_cast<int>(axis.Weights.size()));
        for (int s = first; s <= last; ++s) {
            const double covered = std::min(to, static_cast<double>(s + 1)) - std::max(from, static_cast<double>(s));
            axis.Weights.push_back(static_cast<float>(covered / (to - from)));
        }
    }
    return axis;
}

} // namespace

int ShrunkSide(int side, float scale) {
    if (!(scale < 1.0f)) return side;
    return std::clamp(static_cast<int>(std::lround(static_cast<double>(side) * static_cast<double>(scale))), 1, side);
}

SurfaceHandle ShrinkSurface(SDL_Surface* source, int width, int height) {
    // Decoded PNGs with alpha are RGBA32 already; others are converted first.
    SurfaceHandle converted;
    SDL_Surface* rgba = source;
    if (source->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return nullptr;
        rgba = converted.get();
    }
    width = std::clamp(width, 1, rgba->w);
    height = std::clamp(height, 1, rgba->h);
    SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!target) return nullptr;
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);

    const int sourceWidth = rgba->w;
    const int sourceHeight = rgba->h;
    const AxisWeights columns = WeightsFor(sourceWidth, width);
    const AxisWeights rows = WeightsFor(sourceHeight, height);

    // Rows shrunk horizontally: sourceHeight x width premultiplied pixels.
    std::vector<float> narrow(static_cast<std::size_t>(sourceHeight) * static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < sourceHeight; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        float* out = narrow.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4;
        for (int x = 0; x < width; ++x) {
            const auto ux = static_cast<std::size_t>(x);
            float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
            const int first = columns.First[ux];
            for (int k = 0; k < columns.Count[ux]; ++k) {
                const float w = columns.Weights[static_cast<std::size_t>(columns.Offset[ux] + k)];
                const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(first + k) * 4;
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
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);

    // Then the columns, back to straight alpha.
    std::vector<float> sums(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const auto uy = static_cast<std::size_t>(y);
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int k = 0; k < rows.Count[uy]; ++k) {
            const float w = rows.Weights[static_cast<std::size_t>(rows.Offset[uy] + k)];
            const float* in = narrow.data() + static_cast<std::size_t>(rows.First[uy] + k) * static_cast<std::size_t>(width) * 4;
            for (std::size_t i = 0; i < sums.size(); ++i) sums[i] += in[i] * w;
        }
        auto* out = static_cast<std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch;
        for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
            const float a = sums[x * 4 + 3];
            // Values are never negative: adding a half and truncating rounds them.
            auto channel = [](float value) { return static_cast<std::uint8_t>(std::min(value + 0.5f, 255.0f)); };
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
    return target;
}

} // namespace Vedevuz

// Shrinking a picture once, when it is loaded, to the size it is drawn at: an area average in
// premultiplied alpha, so a transparent border never darkens the edge of what it surrounds and
// drawing then copies pixel for pixel instead of filtering every frame.
#pragma once

#include "backend/render/SdlHandles.h"

#include <cstdint>
#include <vector>

namespace Vedevuz {

// The pixel size of a width x height picture shrunk by scale (0 < scale <= 1): each side
// rounded, never below one pixel.
int ShrunkSide(int side, float scale);

// How the source pixels of one axis fall into each target pixel: for target i, the source
// pixels First[i] .. First[i] + Count[i] - 1 with the weights Weights[Offset[i] ...] (summing to 1).
struct AxisWeights {
    int SourceSide = 0;
    int TargetSide = 0;
    std::vector<int> First;
    std::vector<int> Count;
    std::vector<int> Offset;
    std::vector<float> Weights;
    // Fills the weights of sourceSide -> targetSide (nothing to do when they are these already);
    // the lists keep their capacity, so the weights of a size no larger allocate nothing.
    void Compute(int sourceSide, int targetSide);
};

// The working memory of shrinking, kept between pictures by whoever shrinks many of them (one
// per thread), so that a picture allocates nothing once the buffers have grown to its size.
struct ShrinkBuffers {
    AxisWeights Columns;
    AxisWeights Rows;
    std::vector<float> Narrow;       // the last source rows shrunk across, premultiplied
    std::vector<float> Sums;         // one target row being summed
    std::vector<std::uint8_t> Row;   // one source row as it is read
    std::vector<std::uint8_t> Rgba;  // the same row widened to four channels
};

// Shrinks a picture whose rows arrive one by one from the top into target (RGBA32, at most the
// source's size on each side): a target row is written as soon as its last source row has
// come, so only a few source rows are ever held, shrunk across already. The result is the
// same, pixel for pixel, as ShrinkSurface of the whole picture.
class RowShrinker {
public:
    RowShrinker(ShrinkBuffers& buffers, int sourceWidth, int sourceHeight, SDL_Surface* target);
    // The next source row: sourceWidth pixels of four bytes (red, green, blue, alpha).
    void AddRow(const std::uint8_t* rgba);
    // Whether every target row has been written.
    bool Done() const { return m_NextTarget >= m_Target->h; }

private:
    void WriteTargetRow(int y);

    ShrinkBuffers& m_Buffers;
    SDL_Surface* m_Target;
    int m_Held; // source rows kept shrunk across: the most one target row covers
    int m_NextSource = 0;
    int m_NextTarget = 0;
};

// A new RGBA32 surface of width x height (each at most the source's side) whose every pixel is
// the coverage-weighted mean of the source pixels under it. Null with SDL's reason in
// SDL_GetError() when the source cannot be read or the surface cannot be made.
SurfaceHandle ShrinkSurface(SDL_Surface* source, int width, int height);
SurfaceHandle ShrinkSurface(SDL_Surface* source, int width, int height, ShrinkBuffers& buffers);

} // namespace Vedevuz

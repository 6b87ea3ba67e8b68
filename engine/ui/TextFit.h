// Fitting a UI text into its rect: word wrap (any boundary next to a CJK character may break),
// then shrinking the glyph size step by step until the wrapped lines fit. Pure: the caller measures.
#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

struct TextExtent {
    float Width = 0.0f;
    float Height = 0.0f;
};

// The extent of one line (no '\n' in it) drawn at a whole pixel size.
using LineMeasure = std::function<TextExtent(std::string_view line, int pixelSize)>;

struct FittedText {
    std::vector<std::string> Lines; // top to bottom, without the spaces at the breaks
    int PixelSize = 0;
    TextExtent Extent;              // widest line, and the lines' heights summed
    bool Fits = false;              // Extent lies within the box
};

// Working buffers of wrapping and fitting, kept by a caller that fits text after text so that
// fitting allocates nothing once they have grown to the longest text.
struct TextFitBuffers {
    struct Point {
        char32_t Value = 0;
        std::size_t Offset = 0; // first byte in the paragraph
    };
    struct Range {
        std::size_t Start = 0; // bytes in the text
        std::size_t Size = 0;
    };
    std::vector<Point> Points;      // of the paragraph being wrapped
    std::vector<std::size_t> Breaks; // where its lines may start
    std::vector<Range> Lines;        // the wrapped lines
    // Strings of lines a fitted text no longer uses, given to the next text that needs more.
    std::vector<std::string> SpareLines;
};

// Hard breaks at '\n', then greedy breaks so that each line is at most width wide; a word wider
// than width keeps a line of its own (it overflows).
std::vector<std::string> WrapText(std::string_view text, float width, int pixelSize, const LineMeasure& measure);

// The lines and size of text in box: the largest size from pixelSize down to minPixelSize (in
// steps of about 4%) whose wrapped lines fit; the minimum size, not fitting, when none does.
FittedText FitText(std::string_view text, Vector2 box, int pixelSize, int minPixelSize, const LineMeasure& measure);

// FitText into fitted, with the given buffers: fitted's line strings are overwritten in place
// (and those it no longer needs kept in buffers.SpareLines), so a result fitted again allocates
// nothing once the buffers have grown to the texts.
void FitTextInto(std::string_view text, Vector2 box, int pixelSize, int minPixelSize, const LineMeasure& measure,
                 TextFitBuffers& buffers, FittedText& fitted);

// The smallest size a text of pixelSize may shrink to: 40% of it, but not below 10 reference
// pixels (pixelsPerReference screen pixels each), and never above pixelSize; at least 1.
int MinFitPixelSize(int pixelSize, float pixelsPerReference);

} // namespace Vedevuz

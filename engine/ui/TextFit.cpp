// Line breaking and shrinking of UI texts, measured through the caller's callback.
#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

namespace {

// Extra room for rounding in the measured sizes, in pixels.
constexpr float kFitSlack = 0.001f;

// Code points with their byte offsets into points; a byte that starts no sequence counts as one
// point.
void Decode(std::string_view text, std::vector<TextFitBuffers::Point>& points) {
    points.clear();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t value = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            value = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            value = lead & 0x0Fu;
        } else if (lead >= 0xC0) {
            length = 2;
            value = lead & 0x1Fu;
        }
        if (lead >= 0xF8 || (lead >= 0x80 && lead < 0xC0) || i + length > text.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        points.push_back({length == 1 ? static_cast<char32_t>(lead) : value, i});
        i += length;
    }
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces: a line may break on either side of such a character.
bool IsCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x9FFF) ||
           (c >= 0xA000 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation stays at the end of the line before it.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kClosing = U",.!?:;)]}%'\"，。、！？：；）］｝」』》〉】〕…・ー～％’”";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Opening punctuation stays with the text after it.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kOpening = U"([{（［｛「『《〈【〔“‘";
    return kOpening.find(c) != std::u32string_view::npos;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // An ideographic space is three bytes: E3 80 80.
    while (text.size() >= 3 && text.substr(text.size() - 3) == "\xE3\x80\x80") text.remove_suffix(3);
    return text;
}

// Byte offsets where a new line may start inside one paragraph, ascending, ending with its size.
void BreakOffsets(std::string_view paragraph, TextFitBuffers& buffers) {
    Decode(paragraph, buffers.Points);
    const std::vector<TextFitBuffers::Point>& points = buffers.Points;
    std::vector<std::size_t>& breaks = buffers.Breaks;
    breaks.clear();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const char32_t before = points[i - 1].Value;
        const char32_t here = points[i].Value;
        if (IsSpace(here)) continue;
        const bool afterSpace = IsSpace(before);
        const bool cjk = (IsCjk(before) || IsCjk(here)) && !NoBreakBefore(here) && !NoBreakAfter(before);
        if (afterSpace || cjk) breaks.push_back(points[i].Offset);
    }
    breaks.push_back(paragraph.size());
}

// The line of paragraph from start to end without its trailing spaces, as a range of text
// (paragraph begins at offset in it).
TextFitBuffers::Range LineRange(std::string_view paragraph, std::size_t offset, std::size_t start, std::size_t end) {
    return {offset + start, TrimEnd(paragraph.substr(start, end - start)).size()};
}

void WrapParagraph(std::string_view paragraph, std::size_t offset, float width, int pixelSize, const LineMeasure& measure,
                   TextFitBuffers& buffers) {
    BreakOffsets(paragraph, buffers);
    std::size_t start = 0;
    std::size_t accepted = 0; // end of what the current line holds; start: nothing yet
    for (std::size_t end : buffers.Breaks) {
        if (accepted == start || measure(TrimEnd(paragraph.substr(start, end - start)), pixelSize).Width <= width + kFitSlack) {
            accepted = end;
            continue;
        }
        buffers.Lines.push_back(LineRange(paragraph, offset, start, accepted));
        start = accepted;
        accepted = end;
    }
    buffers.Lines.push_back(LineRange(paragraph, offset, start, accepted));
}

// WrapText's lines as ranges of text in buffers.Lines.
void WrapRanges(std::string_view text, float width, int pixelSize, const LineMeasure& measure, TextFitBuffers& buffers) {
    buffers.Lines.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), start,
                      width, pixelSize, measure, buffers);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
}

std::string_view LineOf(std::string_view text, TextFitBuffers::Range range) { return text.substr(range.Start, range.Size); }

} // namespace

std::vector<std::string> WrapText(std::string_view text, float width, int pixelSize, const LineMeasure& measure) {
    TextFitBuffers buffers;
    WrapRanges(text, width, pixelSize, measure, buffers);
    std::vector<std::string> lines;
    lines.reserve(buffers.Lines.size());
    for (const TextFitBuffers::Range& range : buffers.Lines) lines.emplace_back(LineOf(text, range));
    return lines;
}

void FitTextInto(std::string_view text, Vector2 box, int pixelSize, int minPixelSize, const LineMeasure& measure,
                 TextFitBuffers& buffers, FittedText& fitted) {
    const int smallest = std::clamp(minPixelSize, 1, std::max(pixelSize, 1));
    fitted.PixelSize = std::max(pixelSize, 1);
    while (true) {
        WrapRanges(text, box.x, fitted.PixelSize, measure, buffers);
        fitted.Extent = {};
        for (const TextFitBuffers::Range& range : buffers.Lines) {
            const TextExtent extent = measure(LineOf(text, range), fitted.PixelSize);
            fitted.Extent.Width = std::max(fitted.Extent.Width, extent.Width);
            fitted.Extent.Height += extent.Height;
        }
        fitted.Fits = fitted.Extent.Width <= box.x + kFitSlack && fitted.Extent.Height <= box.y + kFitSlack;
        if (fitted.Fits || fitted.PixelSize <= smallest) break;
        fitted.PixelSize = std::max(smallest, fitted.PixelSize - std::max(1, fitted.PixelSize / 25));
    }
    // The lines' strings are overwritten in place, so a reused result keeps their buffers; strings
    // of lines it no longer has go to the spares, and extra lines come from there.
    std::vector<std::string>& spare = buffers.SpareLines;
    while (fitted.Lines.size() > buffers.Lines.size()) {
        spare.push_back(std::move(fitted.Lines.back()));
        fitted.Lines.pop_back();
    }
    while (fitted.Lines.size() < buffers.Lines.size()) {
        if (spare.empty()) {
            fitted.Lines.emplace_back();
            continue;
        }
        fitted.Lines.push_back(std::move(spare.back()));
        spare.pop_back();
    }
    for (std::size_t i = 0; i < buffers.Lines.size(); ++i) fitted.Lines[i].assign(LineOf(text, buffers.Lines[i]));
}

FittedText FitText(std::string_view text, Vector2 box, int pixelSize, int minPixelSize, const LineMeasure& measure) {
    TextFitBuffers buffers;
    FittedText fitted;
    FitTextInto(text, box, pixelSize, minPixelSize, measure, buffers, fitted);
    return fitted;
}

int MinFitPixelSize(int pixelSize, float pixelsPerReference) {
    const int share = static_cast<int>(std::ceil(0.4f * static_cast<float>(pixelSize)));
    const int reference = static_cast<int>(std::lround(10.0f * pixelsPerReference));
    return std::max(1, std::min(pixelSize, std::max(share, reference)));
}

} // namespace Vedevuz

// Line breaking and shrinking of UI texts, measured through the caller's callback.
#include "engine/ui/TextFit.h"

#include <algorithm>
#include <cmath>

namespace Vedevuz {

namespace {

// Extra room for rounding in the measured sizes, in pixels.
constexpr float kFitSlack = 0.001f;

struct CodePoint {
    char32_t Value = 0;
    std::size_t Offset = 0; // first byte in the text
};

// Code points with their byte offsets; a byte that starts no sequence counts as one point.
std::vector<CodePoint> Decode(std::string_view text) {
    std::vector<CodePoint> points;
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
    return points;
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
std::vector<std::size_t> BreakOffsets(std::string_view paragraph) {
    const std::vector<CodePoint> points = Decode(paragraph);
    std::vector<std::size_t> breaks;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const char32_t before = points[i - 1].Value;
        const char32_t here = points[i].Value;
        if (IsSpace(here)) continue;
        const bool afterSpace = IsSpace(before);
        const bool cjk = (IsCjk(before) || IsCjk(here)) && !NoBreakBefore(here) && !NoBreakAfter(before);
        if (afterSpace || cjk) breaks.push_back(points[i].Offset);
    }
    breaks.push_back(paragraph.size());
    return breaks;
}

void WrapParagraph(std::string_view paragraph, float width, int pixelSize, const LineMeasure& measure,
                   std::vector<std::string>& lines) {
    std::size_t start = 0;
    std::size_t accepted = 0; // end of what the current line holds; start: nothing yet
    for (std::size_t end : BreakOffsets(paragraph)) {
        if (accepted == start || measure(TrimEnd(paragraph.substr(start, end - start)), pixelSize).Width <= width + kFitSlack) {
            accepted = end;
            continue;
        }
        lines.emplace_back(TrimEnd(paragraph.substr(start, accepted - start)));
        start = accepted;
        accepted = end;
    }
    lines.emplace_back(TrimEnd(paragraph.substr(start, accepted - start)));
}

} // namespace

std::vector<std::string> WrapText(std::string_view text, float width, int pixelSize, const LineMeasure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        WrapParagraph(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                      pixelSize, measure, lines);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

FittedText FitText(std::string_view text, Vector2 box, int pixelSize, int minPixelSize, const LineMeasure& measure) {
    const int smallest = std::clamp(minPixelSize, 1, std::max(pixelSize, 1));
    FittedText fitted;
    fitted.PixelSize = std::max(pixelSize, 1);
    while (true) {
        fitted.Lines = WrapText(text, box.x, fitted.PixelSize, measure);
        fitted.Extent = {};
        for (const std::string& line : fitted.Lines) {
            const TextExtent extent = measure(line, fitted.PixelSize);
            fitted.Extent.Width = std::max(fitted.Extent.Width, extent.Width);
            fitted.Extent.Height += extent.Height;
        }
        fitted.Fits = fitted.Extent.Width <= box.x + kFitSlack && fitted.Extent.Height <= box.y + kFitSlack;
        if (fitted.Fits || fitted.PixelSize <= smallest) return fitted;
        fitted.PixelSize = std::max(smallest, fitted.PixelSize - std::max(1, fitted.PixelSize / 25));
    }
}

int MinFitPixelSize(int pixelSize, float pixelsPerReference) {
    const int share = static_cast<int>(std::ceil(0.4f * static_cast<float>(pixelSize)));
    const int reference = static_cast<int>(std::lround(10.0f * pixelsPerReference));
    return std::max(1, std::min(pixelSize, std::max(share, reference)));
}

} // namespace Vedevuz

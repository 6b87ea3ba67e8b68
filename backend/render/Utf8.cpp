// A strict UTF-8 decoder (no overlong forms, no surrogates) and encoder.
#include "backend/render/Utf8.h"

namespace Vedevuz::Utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
} // namespace

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> points;
    Decode(text, points);
    return points;
}

void Decode(std::string_view text, std::vector<char32_t>& points) {
    points.clear();
    // A code point takes at least one byte, so this room is enough and the loop does not
    // reallocate.
    points.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot lead a sequence, such as a lone continuation byte, which
        // makes it invalid below.
        int length = 0;
        char32_t value = 0;
        // The smallest value that needs this length. The bytes C0 80 decode to 0, below 0x80, and
        // are refused as overlong.
        char32_t minimum = 0;
        if (lead < 0x80) { length = 1; value = lead; }
        else if ((lead & 0xE0) == 0xC0) { length = 2; value = lead & 0x1Fu; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; value = lead & 0x0Fu; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; value = lead & 0x07u; minimum = 0x10000; }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and ends
            // as 0x20AC.
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else value = (value << 6) | (next & 0x3Fu);
        }
        if (valid && (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))) valid = false;
        if (!valid) {
            points.push_back(kReplacement);
            // Only one byte is skipped, so a valid character after a broken sequence is kept: E2
            // 82 41 gives U+FFFD twice, then 'A'.
            ++i;
            continue;
        }
        points.push_back(value);
        i += static_cast<std::size_t>(length);
    }
}

void Append(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the output is always something Decode accepts.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    auto byte = [&out](char32_t v) { out.push_back(static_cast<char>(static_cast<unsigned char>(v))); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        // The lead byte carries the top bits and each following byte six more: 0xE9 becomes C3 A9.
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

} // namespace Vedevuz::Utf8

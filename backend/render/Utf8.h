// UTF-8 to code points and back, for splitting texts between fonts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz::Utf8 {

// The code points of text; a byte that starts no valid sequence becomes U+FFFD.
std::vector<char32_t> Decode(std::string_view text);
// The same into out (emptied first), keeping its capacity for the next text.
void Decode(std::string_view text, std::vector<char32_t>& out);
// Appends the UTF-8 bytes of one code point (U+FFFD for values that are not code points).
void Append(std::string& out, char32_t codePoint);

} // namespace Vedevuz::Utf8

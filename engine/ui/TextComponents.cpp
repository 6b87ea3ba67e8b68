// Text elements of the object tree. The out-of-line destructor keeps the virtual table of the
// text kinds in this one unit; the alignment names are read here too.
#include "engine/ui/TextComponents.h"

namespace Vedevuz {

TextElement::~TextElement() = default;

std::optional<TextAlignment> ParseTextAlignment(std::string_view name) {
    if (name == "Left") return TextAlignment::Left;
    if (name == "Center") return TextAlignment::Center;
    if (name == "Right") return TextAlignment::Right;
    return std::nullopt;
}

} // namespace Vedevuz

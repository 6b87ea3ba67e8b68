// Text elements of the object tree. The out-of-line destructor keeps the virtual table of the
// text kinds in this one unit.
#include "engine/ui/TextComponents.h"

namespace Vedevuz {

TextElement::~TextElement() = default;

} // namespace Vedevuz

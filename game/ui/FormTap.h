// Whether the player began a tap on a form in this frame: a press that starts now, taken by the
// UI, whose topmost hit lies inside the form's tree, or a controller's Accept that no focused
// button took while the form is the topmost. A finger still held from before does not count.
#pragma once

#include "engine/objects/GameObject.h"

namespace Vedevuz::FormTap {

bool BeganOn(const GameObject& formRoot);

} // namespace Vedevuz::FormTap

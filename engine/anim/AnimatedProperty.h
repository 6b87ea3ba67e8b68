// Reading and writing the animatable properties of an object (shared by tweens and clips).
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"

namespace Vedevuz {

// The property as four floats: position and scale (x, y, z), rotation (x = degrees about z),
// colour (r, g, b, a), alpha and fill amount (x). Colour and alpha come from the first of
// SpriteRenderer, Image, UI text, rich text, text mesh on the object (alpha: a CanvasGroup
// first). Zero when the object has no such target.
Vector4 ReadAnimatedProperty(const GameObject& object, TweenProperty property);
// Writes it back; a missing target is left alone. Rotation keeps only the z angle.
void WriteAnimatedProperty(GameObject& object, TweenProperty property, const Vector4& value);

} // namespace Vedevuz

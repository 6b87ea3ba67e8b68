// A dimmed screen with a clear rounded window: what an image whose material uses the window-mask
// shader draws. The material's "_Origin" vector is the window, (centre x, centre y, width,
// height) in the image's own units from the image's centre, y up; a window of zero size means
// none, and the whole image is dimmed. The image's sprite is the corner piece: opaque outside a
// quarter circle centred on its lower right corner (the window's top-left rounding), mirrored
// for the other three corners.
#pragma once

#include "engine/render/DrawList.h"

namespace Vedevuz {

class Image;
class Material;
struct UIElement;

namespace WindowMask {

// The shader name that selects this drawing.
inline constexpr const char* kShader = "UI/WindowMask";
inline constexpr const char* kOriginProperty = "_Origin";
// The window's corner radius in the image's units (smaller windows round less).
inline constexpr float kCornerRadius = 28.0f;

// Appends the dimmed parts around the window (at most four bands and four corners) in tint.
void Append(const UIElement& element, const Image& image, const Material& material, const Color& tint, DrawList& out);

} // namespace WindowMask
} // namespace Vedevuz

/*
 * Dims an image's screen area except for a rounded window, using quads appended to the draw list.
 * Append scales the window from image units to pixels and clamps it to the image. Without a usable
 * window, one quad covers everything; otherwise bands surround the window and mirrored corner
 * sprites round it.
 */
#include "engine/render/WindowMask.h"

#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace Vedevuz::WindowMask {

namespace {

void AddQuad(DrawList& out, const GameObject* source, const std::string& texture, ScreenRect rect, const Color& tint,
             bool flipX = false, bool flipY = false) {
    // A window touching the image's edge leaves a band with no width or height, which is dropped
    // here.
    if (rect.w <= 0.0f || rect.h <= 0.0f) return;
    DrawItem item;
    item.Quad.Texture = texture;
    item.Quad.Destination = rect;
    item.Quad.Tint = tint;
    item.Quad.FlipX = flipX;
    item.Quad.FlipY = flipY;
    item.Source = source;
    out.Items.push_back(std::move(item));
}

} // namespace

void Append(const UIElement& element, const Image& image, const Material& material, const Color& tint, DrawList& out) {
    const Vector2 size = element.ScreenSizeOf();
    const Vector2 centre = element.ScreenCentre();
    const ScreenRect all{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    const Vector4 origin = material.GetVector(kOriginProperty);
    // Pixels per image unit; an empty rect gives 0 instead of a division by zero and so dims the
    // whole image.
    const float sx = element.LocalRect.w > 0.0f ? size.x / element.LocalRect.w : 0.0f;
    const float sy = element.LocalRect.h > 0.0f ? size.y / element.LocalRect.h : 0.0f;
    if (origin.z <= 0.0f || origin.w <= 0.0f || sx <= 0.0f || sy <= 0.0f) {
        AddQuad(out, element.Object, "", all, tint);
        return;
    }
    // The window on screen (y down), kept inside the image.
    float left = std::clamp(centre.x + (origin.x - origin.z * 0.5f) * sx, all.x, all.x + all.w);
    float right = std::clamp(centre.x + (origin.x + origin.z * 0.5f) * sx, all.x, all.x + all.w);
    // The window's y points up, so its upper edge is subtracted: centre 960, y 100, height 200,
    // scale 1 give top 760, bottom 960.
    float top = std::clamp(centre.y - (origin.y + origin.w * 0.5f) * sy, all.y, all.y + all.h);
    float bottom = std::clamp(centre.y - (origin.y - origin.w * 0.5f) * sy, all.y, all.y + all.h);
    const GameObject* source = element.Object;
    AddQuad(out, source, "", {all.x, all.y, all.w, top - all.y}, tint);
    AddQuad(out, source, "", {all.x, bottom, all.w, all.y + all.h - bottom}, tint);
    // Side bands span only top to bottom, so a translucent tint is not laid twice over the
    // full-width bands.
    AddQuad(out, source, "", {all.x, top, left - all.x, bottom - top}, tint);
    AddQuad(out, source, "", {right, top, all.x + all.w - right, bottom - top}, tint);
    // Half the window's sides cap the radius so that corners cannot overlap: at scale 2 it is 56
    // pixels, but 40 in a window 80 wide.
    const float radius = std::min({kCornerRadius * std::min(sx, sy), (right - left) * 0.5f, (bottom - top) * 0.5f});
    const std::string& corner = image.SpriteName();
    if (radius <= 0.0f || corner.empty()) return;
    AddQuad(out, source, corner, {left, top, radius, radius}, tint);
    AddQuad(out, source, corner, {right - radius, top, radius, radius}, tint, true, false);
    AddQuad(out, source, corner, {left, bottom - radius, radius, radius}, tint, false, true);
    AddQuad(out, source, corner, {right - radius, bottom - radius, radius, radius}, tint, true, true);
}

} // namespace Vedevuz::WindowMask

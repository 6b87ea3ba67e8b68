// The rectangle of a UI element: anchors and pivot relative to the parent's rectangle, a size
// offset and a position, in reference pixels (the 1080 x 1920 layout), y up. The anchored
// position is the object's local position (x, y): moving or tweening the local position moves
// the element, and the z, rotation about z and scale of the transform apply around the pivot.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"

namespace Vedevuz {

// A rectangle in reference pixels, y up: (x, y) is the lower left corner.
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    friend bool operator==(const UIRect&, const UIRect&) = default;
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + w, y + h}; }
    Vector2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// Where an element sits inside its parent: its pivot point and its rectangle, both in the
// parent's local space (origin at the parent's pivot).
struct RectPlacement {
    Vector2 PivotPosition;
    UIRect Rect;
};

// The placement rule of ComputePlacement, for the given settings (objects without a rect
// transform are placed with anchors (0,0)-(1,1), pivot 0.5, size delta 0 and their local
// position).
RectPlacement PlaceRect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition,
                        const UIRect& parentRect);

class RectTransform : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectTransform>(*this); }

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v) { m_AnchorMin = v; }
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v) { m_AnchorMax = v; }
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v) { m_Pivot = v; }
    // Size beyond the anchors' span: the size itself when both anchors coincide.
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v) { m_SizeDelta = v; }

    // The owner's local position (x, y): offset of the pivot from the anchors' reference point.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Anchors (0,0)-(1,1), offsets 0: the element covers its parent.
    void StretchToParent();

    // The element's pivot and rectangle in its parent's local space, given the parent's own
    // rectangle in that space: anchors span the parent, the size adds the size delta, and the
    // pivot sits at the anchors' reference point (lerp by pivot) plus the anchored position.
    RectPlacement ComputePlacement(const UIRect& parentRect) const;
    // The rectangle of ComputePlacement, in the parent's local space.
    UIRect ComputeRect(const UIRect& parentRect) const { return ComputePlacement(parentRect).Rect; }

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100.0f, 100.0f};
};

} // namespace Vedevuz

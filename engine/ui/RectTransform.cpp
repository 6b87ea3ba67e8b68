// Rect transform placement inside the parent's rectangle.
#include "engine/ui/RectTransform.h"

namespace Vedevuz {

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3& p = Owner().LocalTransform().LocalPosition;
    return {p.x, p.y};
}

// Only x and y are written; the z of the local position is kept.
void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector3& p = Owner().LocalTransform().LocalPosition;
    p.x = position.x;
    p.y = position.y;
}

// The pivot is left alone because it has no effect here: with no size delta and no offset, the
// rectangle equals the parent's for any pivot.
void RectTransform::StretchToParent() {
    m_AnchorMin = {0.0f, 0.0f};
    m_AnchorMax = {1.0f, 1.0f};
    m_SizeDelta = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

// On one axis, take a parent at 0 with width 200, anchors 0.25 and 0.75, pivot 0.5, size delta 20
// and position 10. The anchors land at 50 and 150, the size is 120, the reference point is 100 and
// the pivot 110, so the rectangle starts at 50.
RectPlacement PlaceRect(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition,
                        const UIRect& parentRect) {
    const Vector2 anchorLow{parentRect.x + anchorMin.x * parentRect.w, parentRect.y + anchorMin.y * parentRect.h};
    const Vector2 anchorHigh{parentRect.x + anchorMax.x * parentRect.w, parentRect.y + anchorMax.y * parentRect.h};
    // A negative size delta insets the element from its anchors.
    const Vector2 size{anchorHigh.x - anchorLow.x + sizeDelta.x, anchorHigh.y - anchorLow.y + sizeDelta.y};
    const Vector2 reference{Lerp(anchorLow.x, anchorHigh.x, pivot.x), Lerp(anchorLow.y, anchorHigh.y, pivot.y)};
    const Vector2 at = reference + anchoredPosition;
    RectPlacement placement;
    placement.PivotPosition = at;
    placement.Rect = {at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
    return placement;
}

RectPlacement RectTransform::ComputePlacement(const UIRect& parentRect) const {
    return PlaceRect(m_AnchorMin, m_AnchorMax, m_Pivot, m_SizeDelta, AnchoredPosition(), parentRect);
}

} // namespace Vedevuz

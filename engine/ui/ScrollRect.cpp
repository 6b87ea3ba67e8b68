// Scroll view: normalised position and drags.
#include "engine/ui/ScrollRect.h"

#include "engine/prefab/ObjectPath.h"

namespace Vedevuz {

// A drag in progress and the scrollable extent are left out as well, so the copy starts undragged
// and relies on a layout pass for its extent.
std::unique_ptr<Component> ScrollRect::Clone() const {
    auto copy = std::make_unique<ScrollRect>();
    copy->SetEnabled(Enabled());
    copy->m_ContentPath = m_ContentPath;
    copy->m_ViewportPath = m_ViewportPath;
    copy->m_Horizontal = m_Horizontal;
    copy->m_Vertical = m_Vertical;
    copy->m_Normalized = m_Normalized;
    return copy;
}

// An empty path means there is no content, while Viewport passes an empty path on to be resolved.
GameObject* ScrollRect::Content() const {
    if (m_ContentPath.empty() || !HasOwner()) return nullptr;
    return ResolveObjectPath(Owner(), m_ContentPath);
}

GameObject* ScrollRect::Viewport() const { return HasOwner() ? ResolveObjectPath(Owner(), m_ViewportPath) : nullptr; }

// The comparison follows the clamp, so pushing past an end already reached notifies nobody. The
// new position is stored before the listeners run.
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    value = Clamp01(value);
    if (value == m_Normalized.x) return;
    m_Normalized.x = value;
    m_OnValueChanged.Invoke(m_Normalized);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    value = Clamp01(value);
    if (value == m_Normalized.y) return;
    m_Normalized.y = value;
    m_OnValueChanged.Invoke(m_Normalized);
}

void ScrollRect::BeginDrag(Vector2 position) {
    m_Dragging = true;
    m_OnBeginDrag.Invoke(position);
}

// With an extent of 400 and a position of 0.5, a delta of -100 gives 0.5 + 0.25 = 0.75. An axis
// without overhang is skipped, which also avoids dividing by zero, but the drag listeners are
// still called.
void ScrollRect::Drag(Vector2 delta) {
    if (!m_Dragging) return;
    // The setters below call listeners, which may destroy this scroll view. The token shows
    // whether it still exists before its members are used again.
    const std::weak_ptr<const char> life = LifeToken();
    // The content follows the finger: dragging it left shows more of its right end.
    if (m_Horizontal && m_Extent.x > 0.0f) SetHorizontalNormalizedPosition(m_Normalized.x - delta.x / m_Extent.x);
    if (life.expired()) return;
    if (m_Vertical && m_Extent.y > 0.0f) SetVerticalNormalizedPosition(m_Normalized.y - delta.y / m_Extent.y);
    if (life.expired()) return;
    m_OnDrag.Invoke(delta);
}

void ScrollRect::EndDrag(Vector2 position) {
    if (!m_Dragging) return;
    // Cleared first, so listeners already see the drag as finished.
    m_Dragging = false;
    m_OnEndDrag.Invoke(position);
}

} // namespace Vedevuz

// A scroll view: a content rect (a descendant found by path) moved inside a viewport (the
// scroll view's own rect, or a descendant by path). The normalised position decides where the
// content sits: 0 shows its left (bottom) end, 1 its right (top) end. Drags move it and call
// the begin and end hooks.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace Vedevuz {

class ScrollRect : public Behaviour {
public:
    // Copies keep the settings, not the listeners.
    std::unique_ptr<Component> Clone() const override;

    const std::string& ContentPath() const { return m_ContentPath; }
    void SetContentPath(std::string path) { m_ContentPath = std::move(path); }
    GameObject* Content() const;
    // Empty: the scroll view's own object.
    const std::string& ViewportPath() const { return m_ViewportPath; }
    void SetViewportPath(std::string path) { m_ViewportPath = std::move(path); }
    GameObject* Viewport() const;

    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool Vertical() const { return m_Vertical; }
    void SetVertical(bool value) { m_Vertical = value; }

    // Kept within 0..1; calls the value-changed listeners when it changes.
    float HorizontalNormalizedPosition() const { return m_Normalized.x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return m_Normalized.y; }
    void SetVerticalNormalizedPosition(float value);

    // Drag input, in reference pixels (the input router converts screen pixels). A drag moves
    // the content with the finger: dragging left raises the horizontal position.
    void BeginDrag(Vector2 position);
    void Drag(Vector2 delta);
    void EndDrag(Vector2 position);
    bool Dragging() const { return m_Dragging; }

    UIEvent<Vector2>& OnBeginDrag() { return m_OnBeginDrag; }
    UIEvent<Vector2>& OnDrag() { return m_OnDrag; }
    UIEvent<Vector2>& OnEndDrag() { return m_OnEndDrag; }
    UIEvent<Vector2>& OnValueChanged() { return m_OnValueChanged; }

    // The scrollable overhang (content size − viewport size, at least 0) found by the last
    // layout pass; the layout writes it.
    Vector2 ScrollableExtent() const { return m_Extent; }
    void SetScrollableExtent(Vector2 extent) const { m_Extent = extent; }

private:
    std::string m_ContentPath;
    std::string m_ViewportPath;
    bool m_Horizontal = true;
    bool m_Vertical = false;
    Vector2 m_Normalized;
    bool m_Dragging = false;
    mutable Vector2 m_Extent;
    UIEvent<Vector2> m_OnBeginDrag;
    UIEvent<Vector2> m_OnDrag;
    UIEvent<Vector2> m_OnEndDrag;
    UIEvent<Vector2> m_OnValueChanged;
};

} // namespace Vedevuz

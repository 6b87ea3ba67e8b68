// Which UI element is under a point: the topmost raycast target (an enabled image or UI text
// with its raycast flag) of the active UI, respecting canvas order and canvas groups that do not
// block. Points are screen pixels with the origin at the bottom left, as Input reports them.
#pragma once

#include "engine/core/Math.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/UILayout.h"

namespace Vedevuz {

class Button;
class ScrollRect;
class Toggle;

class UIHitTest {
public:
    // The object of the topmost raycast target under the point, or null.
    static GameObject* Raycast(const GameObject& root, Vector2 point, ScreenSize screen = {});
    // Whether any UI element takes the point (the kitchen then ignores the touch).
    static bool IsPointerOverUI(const GameObject& root, Vector2 point, ScreenSize screen = {});
    // Clicks the button (or toggle) on the topmost target or its nearest ancestor that has one,
    // when it and every canvas group above it are interactable. Returns whether a click was
    // delivered.
    static bool Click(const GameObject& root, Vector2 point, ScreenSize screen = {});
    // The scroll view on the topmost target or its nearest ancestor, or null.
    static ScrollRect* FindScrollRect(const GameObject& root, Vector2 point, ScreenSize screen = {});
};

// Turns a pointer's press, moves and release into UI clicks and drags: a click happens on
// release over the same control that was pressed, unless the pointer dragged a scroll view
// (moved more than DragThreshold pixels from the press). The router keeps the lists its layouts
// are collected into, so that a press or release allocates nothing once the UI stops growing.
class UIPointerRouter {
public:
    static constexpr float kDragThreshold = 10.0f;

    // Each returns whether the UI took the pointer (the press began over the UI).
    bool Press(const GameObject& root, Vector2 point, ScreenSize screen = {});
    bool Move(const GameObject& root, Vector2 point, ScreenSize screen = {});
    bool Release(const GameObject& root, Vector2 point, ScreenSize screen = {});
    bool Pressed() const { return m_Pressed; }

private:
    bool m_Pressed = false;
    bool m_OverUI = false;
    bool m_Dragging = false;
    Vector2 m_PressPoint;
    Vector2 m_LastPoint;
    float m_Scale = 1.0f;
    const Component* m_PressTarget = nullptr; // compared only, never read after m_PressLife expired
    std::weak_ptr<const char> m_PressLife;
    std::weak_ptr<const char> m_ScrollLife;
    ScrollRect* m_Scroll = nullptr;
    UILayoutWorkspace m_Layout; // every press and release lays the UI out anew in here
};

} // namespace Vedevuz

// UI hit test and pointer routing: the topmost raycast target under a point, clicks and drags.
#include "engine/ui/UIHitTest.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextComponents.h"
#include "engine/ui/Toggle.h"

#include <cmath>

namespace Vedevuz {

namespace {

// Finds the UI object under a pointer and turns presses, moves and releases into clicks and scroll
// drags. A hit test takes the draw-ordered elements from UILayout, flips the point to a top-left
// origin and looks for the topmost object that accepts raycasts. That object is only the starting
// point: the click or drag goes to the nearest fitting control at or above it in the tree.
// UIPointerRouter carries the pressed control, the scroll view and the canvas scale from Press
// through Move to Release, and holds life tokens because those components can be destroyed in
// between.
bool IsRaycastTarget(const GameObject& object) {
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->Enabled() && image->RaycastTarget())
        return true;
    // Read in place: a press tests many objects and must not list their texts.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        if (const UITextElement* text = GameObject::CastComponent<UITextElement>(object.ComponentAt(i));
            text != nullptr && text->Enabled() && text->RaycastTarget())
            return true;
    return false;
}

Vector2 ToTopLeft(Vector2 point, ScreenSize screen) { return {point.x, static_cast<float>(screen.Height) - point.y}; }

struct Hit {
    const GameObject* Object = nullptr;
    float Scale = 1.0f;
};

Hit TopmostAt(const std::vector<UIElement>& elements, Vector2 screenPoint) {
    // Elements come in draw order, so the first match from the end is the one drawn last. An
    // element that fails a test lets the point through to those below it.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->BlocksRaycasts || !it->RaycastEnabled) continue;
        if (!IsRaycastTarget(*it->Object)) continue;
        // The point is tested in the element's own space, so a rotated or scaled rectangle is hit
        // exactly. One collapsed to zero scale has no inverse and cannot be hit.
        const std::optional<Affine2D> inverse = it->LocalToScreen.Inverse();
        if (!inverse) continue;
        if (it->LocalRect.Contains(inverse->Apply(screenPoint))) return {it->Object, it->CanvasScale};
    }
    return {};
}

// The button or toggle that takes a click on target: its own or its nearest ancestor's.
Component* ClickableFor(const GameObject* target) {
    for (const GameObject* walk = target; walk != nullptr; walk = walk->Parent()) {
        if (Button* button = walk->GetComponent<Button>()) return button;
        if (Toggle* toggle = walk->GetComponent<Toggle>()) return toggle;
    }
    return nullptr;
}

// The control may be an ancestor of the object that was hit, so its own element is looked up. An
// object absent from the layout counts as not interactable.
bool InteractableIn(const std::vector<UIElement>& elements, const GameObject& object) {
    for (const UIElement& element : elements)
        if (element.Object == &object) return element.Interactable;
    return false;
}

bool Deliver(Component& clickable) {
    if (auto* button = dynamic_cast<Button*>(&clickable)) return button->Click();
    if (auto* toggle = dynamic_cast<Toggle*>(&clickable)) return toggle->Click();
    return false;
}

// A disabled scroll view is passed over, so an enabled one further up can still take the drag.
ScrollRect* ScrollFor(const GameObject* target) {
    for (const GameObject* walk = target; walk != nullptr; walk = walk->Parent())
        if (ScrollRect* scroll = walk->GetComponent<ScrollRect>(); scroll != nullptr && scroll->Enabled()) return scroll;
    return nullptr;
}

} // namespace

GameObject* UIHitTest::Raycast(const GameObject& root, Vector2 point, ScreenSize screen) {
    const std::vector<UIElement> elements = UILayout::Collect(root, screen);
    return const_cast<GameObject*>(TopmostAt(elements, ToTopLeft(point, screen)).Object);
}

bool UIHitTest::IsPointerOverUI(const GameObject& root, Vector2 point, ScreenSize screen) {
    return Raycast(root, point, screen) != nullptr;
}

bool UIHitTest::Click(const GameObject& root, Vector2 point, ScreenSize screen) {
    const std::vector<UIElement> elements = UILayout::Collect(root, screen);
    const Hit hit = TopmostAt(elements, ToTopLeft(point, screen));
    Component* clickable = ClickableFor(hit.Object);
    if (clickable == nullptr || !InteractableIn(elements, clickable->Owner())) return false;
    return Deliver(*clickable);
}

ScrollRect* UIHitTest::FindScrollRect(const GameObject& root, Vector2 point, ScreenSize screen) {
    return ScrollFor(Raycast(root, point, screen));
}

bool UIPointerRouter::Press(const GameObject& root, Vector2 point, ScreenSize screen) {
    const std::vector<UIElement>& elements = UILayout::Collect(root, screen, m_Layout);
    const Hit hit = TopmostAt(elements, ToTopLeft(point, screen));
    m_Pressed = true;
    m_Dragging = false;
    m_OverUI = hit.Object != nullptr;
    m_PressPoint = point;
    m_LastPoint = point;
    // Move and Release divide by this scale, so it must stay above zero; a press that hits nothing
    // uses 1.
    m_Scale = hit.Scale > 0.0f ? hit.Scale : 1.0f;
    Component* clickable = ClickableFor(hit.Object);
    m_PressTarget = clickable;
    // An empty token reads as expired, which is how Release sees that no control was pressed.
    m_PressLife = clickable != nullptr ? clickable->LifeToken() : std::weak_ptr<const char>{};
    m_Scroll = ScrollFor(hit.Object);
    m_ScrollLife = m_Scroll != nullptr ? m_Scroll->LifeToken() : std::weak_ptr<const char>{};
    return m_OverUI;
}

bool UIPointerRouter::Move(const GameObject& /*root*/, Vector2 point, ScreenSize /*screen*/) {
    if (!m_Pressed) return false;
    const bool scrollAlive = m_Scroll != nullptr && !m_ScrollLife.expired();
    // The distance is measured from the press, not from the last move: 6 across and 8 up is
    // exactly 10 pixels and still a click, 6 and 9 starts a drag.
    if (scrollAlive && !m_Dragging &&
        std::hypot(point.x - m_PressPoint.x, point.y - m_PressPoint.y) > kDragThreshold) {
        m_Dragging = true;
        m_Scroll->BeginDrag(point * (1.0f / m_Scale));
    }
    // The token is asked again because BeginDrag has run since scrollAlive was read. Pixels become
    // reference units: 30 pixels at scale 1.5 scroll by 20.
    if (m_Dragging && scrollAlive && !m_ScrollLife.expired())
        m_Scroll->Drag((point - m_LastPoint) * (1.0f / m_Scale));
    m_LastPoint = point;
    return m_OverUI;
}

bool UIPointerRouter::Release(const GameObject& root, Vector2 point, ScreenSize screen) {
    if (!m_Pressed) return false;
    m_Pressed = false;
    const bool overUI = m_OverUI;
    // A drag returns here, before the click code, so letting go over the pressed button does not
    // click it.
    if (m_Dragging) {
        m_Dragging = false;
        if (m_Scroll != nullptr && !m_ScrollLife.expired()) m_Scroll->EndDrag(point * (1.0f / m_Scale));
        return overUI;
    }
    if (m_PressTarget == nullptr || m_PressLife.expired()) return overUI;
    // The UI may have moved or changed since the press, so the hit is worked out afresh, and the
    // control must be the same one and interactable now.
    const std::vector<UIElement>& elements = UILayout::Collect(root, screen, m_Layout);
    const Hit hit = TopmostAt(elements, ToTopLeft(point, screen));
    Component* clickable = ClickableFor(hit.Object);
    if (clickable == m_PressTarget && InteractableIn(elements, clickable->Owner())) Deliver(*clickable);
    m_PressTarget = nullptr;
    return overUI;
}

} // namespace Vedevuz

/*
 * Turns pointer calls into a held state plus one-frame edge flags, which GetTouch folds into a
 * single phase. BeginFrame clears the flags but leaves position, held state, focus and minimise
 * alone. The focus and minimise setters call the listener synchronously with both values.
 */
#include "engine/input/Input.h"

namespace Vedevuz {

void Input::BeginFrame() {
    m_PressedThisFrame = false;
    m_ReleasedThisFrame = false;
    m_MovedThisFrame = false;
    m_BackKeyDown = false;
    m_FullScreenKeyDown = false;
}

void Input::PressPointer(Vector2 screenPosition) {
    m_Position = screenPosition;
    // A repeated press still updates the position, but raises neither a new edge nor the moved
    // flag.
    if (m_Down) return;
    m_Down = true;
    m_PressedThisFrame = true;
}

void Input::MovePointer(Vector2 screenPosition) {
    if (!(screenPosition == m_Position)) m_MovedThisFrame = true;
    m_Position = screenPosition;
}

void Input::ReleasePointer() {
    if (!m_Down) return;
    m_Down = false;
    m_ReleasedThisFrame = true;
}

void Input::SetFocused(bool focused) {
    if (focused == m_Focused) return;
    m_Focused = focused;
    if (m_StateListener) m_StateListener(m_Focused, m_Minimized);
}

void Input::SetMinimized(bool minimized) {
    if (minimized == m_Minimized) return;
    m_Minimized = minimized;
    if (m_StateListener) m_StateListener(m_Focused, m_Minimized);
}

Touch Input::GetTouch() const {
    Touch touch;
    touch.Position = m_Position;
    // The order decides ties: a tap pressed and released within one frame reports Began, not
    // Ended.
    if (m_PressedThisFrame) touch.Phase = TouchPhase::Began;
    else if (m_ReleasedThisFrame) touch.Phase = TouchPhase::Ended;
    else if (m_MovedThisFrame) touch.Phase = TouchPhase::Moved;
    else touch.Phase = TouchPhase::Stationary;
    return touch;
}

} // namespace Vedevuz

/*
 * Keeps the state of the pointer, keys and pad buttons, and turns what is fed in into edges that
 * last until the next BeginFrame. The pointer and button methods drop input that changes nothing
 * and pass real changes to the feed listener through Tell. Focus and minimise changes go to a
 * listener of their own and never enter the feed.
 */
#include "engine/input/Input.h"

namespace Vedevuz {

void Input::BeginFrame() {
    m_PressedThisFrame = false;
    m_ReleasedThisFrame = false;
    m_MovedThisFrame = false;
    m_BackKeyDown = false;
    m_FullScreenKeyDown = false;
    // Must be copied before the frame's input is fed: HoldWentDown and HoldWentUp compare it with
    // m_Buttons. With Accept (1) held, adding Hold (2) gives 3, but the earlier 1 means no new
    // hold.
    m_ButtonsBefore = m_Buttons;
    m_ButtonsPressed = 0;
}

void Input::Tell(InputFeed::Kind kind, Vector2 position, PadButton button) const {
    if (m_FeedListener) m_FeedListener(InputFeed{kind, position, button});
}

void Input::PressBackKey() {
    m_BackKeyDown = true;
    Tell(InputFeed::Kind::Back);
}

void Input::PressFullScreenKey() {
    m_FullScreenKeyDown = true;
    Tell(InputFeed::Kind::FullScreen);
}

void Input::SetButton(PadButton button, bool down) {
    if (Button(button) == down) return;
    if (down) {
        m_Buttons = static_cast<std::uint8_t>(m_Buttons | Bit(button));
        m_ButtonsPressed = static_cast<std::uint8_t>(m_ButtonsPressed | Bit(button));
    } else {
        // m_ButtonsPressed keeps its bit, so a button tapped within one frame still shows in
        // ButtonPressed.
        m_Buttons = static_cast<std::uint8_t>(m_Buttons & ~Bit(button));
    }
    Tell(down ? InputFeed::Kind::ButtonDown : InputFeed::Kind::ButtonUp, {}, button);
}

void Input::ReleaseButtons() {
    // Going through SetButton reports a ButtonUp for each held button and nothing for the others.
    for (const PadButton button : {PadButton::Accept, PadButton::Hold, PadButton::Up, PadButton::Down, PadButton::Left, PadButton::Right})
        SetButton(button, false);
}

void Input::PressPointer(Vector2 screenPosition) {
    if (m_Down) {
        // Already down: the pointer only goes there.
        if (!(screenPosition == m_Position)) Tell(InputFeed::Kind::Move, screenPosition);
        m_Position = screenPosition;
        return;
    }
    m_Position = screenPosition;
    m_Down = true;
    m_PressedThisFrame = true;
    Tell(InputFeed::Kind::Press, screenPosition);
}

void Input::MovePointer(Vector2 screenPosition) {
    if (screenPosition == m_Position) return;
    m_MovedThisFrame = true;
    m_Position = screenPosition;
    Tell(InputFeed::Kind::Move, screenPosition);
}

void Input::ReleasePointer() {
    if (!m_Down) return;
    m_Down = false;
    m_ReleasedThisFrame = true;
    Tell(InputFeed::Kind::Release, m_Position);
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
    // The order decides when several edges share a frame: a press and release together read as
    // Began.
    if (m_PressedThisFrame) touch.Phase = TouchPhase::Began;
    else if (m_ReleasedThisFrame) touch.Phase = TouchPhase::Ended;
    else if (m_MovedThisFrame) touch.Phase = TouchPhase::Moved;
    else touch.Phase = TouchPhase::Stationary;
    return touch;
}

} // namespace Vedevuz

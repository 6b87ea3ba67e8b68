// The finger, the mouse and the keys as the game reads them each frame. Backends (the window,
// an input script, autoplay) feed it; the game asks it. Edges (pressed or released this frame)
// last one frame: BeginFrame clears them before a frame's input is fed.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Vedevuz {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The buttons of a controller and their keys: Accept (a gamepad's south button, Enter) presses
// the focused button of a dialog and, like Hold (the triggers), holds the kitchen like a finger;
// the four directions (d-pad, stick, arrow keys) move the focus.
enum class PadButton : std::uint8_t { Accept = 1, Hold = 2, Up = 4, Down = 8, Left = 16, Right = 32 };

// One change fed into the input, as a recording keeps it: positions in screen pixels (origin
// bottom left). Presses while down, releases while up and buttons set as they stand are no
// change and are not reported.
struct InputFeed {
    enum class Kind { Press, Move, Release, Back, FullScreen, ButtonDown, ButtonUp };
    Kind Type = Kind::Press;
    Vector2 Position;
    PadButton Button = PadButton::Accept;
};

struct Touch {
    int FingerId = 0;
    Vector2 Position; // screen pixels, origin bottom left as game engines report it
    TouchPhase Phase = TouchPhase::Began;
};

class Input {
public:
    // Called by the loop before the frame's input is fed.
    void BeginFrame();

    // Feeding. A press while already down and a release while up are ignored.
    void PressPointer(Vector2 screenPosition);
    void MovePointer(Vector2 screenPosition);
    void ReleasePointer();
    void PressBackKey();
    // The window's full-screen key (F11) went down this frame.
    void PressFullScreenKey();
    // A controller button or its key goes down or up (several sources may hold one button:
    // the backend merges them).
    void SetButton(PadButton button, bool down);
    // Every button lets go (the controller went away, the window lost the focus).
    void ReleaseButtons();
    // The name of the controller in use; empty when none is connected.
    void SetControllerName(std::string name) { m_ControllerName = std::move(name); }
    void SetFocused(bool focused);
    void SetMinimized(bool minimized);

    // Reading: the one finger (touch 0) and mouse button 0 are the same pointer.
    bool GetMouseButton() const { return m_Down; }
    bool GetMouseButtonDown() const { return m_PressedThisFrame; }
    bool GetMouseButtonUp() const { return m_ReleasedThisFrame; }
    Vector2 MousePosition() const { return m_Position; }
    int TouchCount() const { return (m_Down || m_ReleasedThisFrame) ? 1 : 0; }
    // Touch 0; only meaningful while TouchCount() is 1.
    Touch GetTouch() const;
    bool BackKeyDown() const { return m_BackKeyDown; }
    bool FullScreenKeyDown() const { return m_FullScreenKeyDown; }
    bool Button(PadButton button) const { return (m_Buttons & Bit(button)) != 0; }
    // The button went down this frame.
    bool ButtonPressed(PadButton button) const { return (m_ButtonsPressed & Bit(button)) != 0; }
    // Accept or Hold is down: the controller holds like a finger.
    bool HoldDown() const { return (m_Buttons & kHoldBits) != 0; }
    // The first of Accept and Hold went down this frame, or the last of them came up.
    bool HoldWentDown() const { return HoldDown() && (m_ButtonsBefore & kHoldBits) == 0; }
    bool HoldWentUp() const { return !HoldDown() && (m_ButtonsBefore & kHoldBits) != 0; }
    const std::string& ControllerName() const { return m_ControllerName; }
    bool Focused() const { return m_Focused; }
    bool Minimized() const { return m_Minimized; }

    // Called once when focus or minimise state changes (the host turns them into time away).
    void SetApplicationStateListener(std::function<void(bool focused, bool minimized)> listener) {
        m_StateListener = std::move(listener);
    }

    // Told of every change fed in (a session recorder); one listener, empty: none.
    void SetFeedListener(std::function<void(const InputFeed&)> listener) { m_FeedListener = std::move(listener); }

private:
    static std::uint8_t Bit(PadButton button) { return static_cast<std::uint8_t>(button); }
    static constexpr std::uint8_t kHoldBits = static_cast<std::uint8_t>(PadButton::Accept) | static_cast<std::uint8_t>(PadButton::Hold);
    void Tell(InputFeed::Kind kind, Vector2 position = {}, PadButton button = PadButton::Accept) const;

    bool m_Down = false;
    bool m_PressedThisFrame = false;
    bool m_ReleasedThisFrame = false;
    bool m_MovedThisFrame = false;
    bool m_BackKeyDown = false;
    bool m_FullScreenKeyDown = false;
    bool m_Focused = true;
    bool m_Minimized = false;
    std::uint8_t m_Buttons = 0;
    std::uint8_t m_ButtonsBefore = 0;  // as they stood at the frame's start
    std::uint8_t m_ButtonsPressed = 0; // went down this frame
    std::string m_ControllerName;
    Vector2 m_Position;
    std::function<void(bool, bool)> m_StateListener;
    std::function<void(const InputFeed&)> m_FeedListener;
};

} // namespace Vedevuz

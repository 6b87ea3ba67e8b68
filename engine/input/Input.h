// The finger, the mouse and the keys as the game reads them each frame. Backends (the window,
// an input script, autoplay) feed it; the game asks it. Edges (pressed or released this frame)
// last one frame: BeginFrame clears them before a frame's input is fed.
#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace Vedevuz {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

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
    void PressBackKey() { m_BackKeyDown = true; }
    // The window's full-screen key (F11) went down this frame.
    void PressFullScreenKey() { m_FullScreenKeyDown = true; }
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
    bool Focused() const { return m_Focused; }
    bool Minimized() const { return m_Minimized; }

    // Called once when focus or minimise state changes (the host turns them into time away).
    void SetApplicationStateListener(std::function<void(bool focused, bool minimized)> listener) {
        m_StateListener = std::move(listener);
    }

private:
    bool m_Down = false;
    bool m_PressedThisFrame = false;
    bool m_ReleasedThisFrame = false;
    bool m_MovedThisFrame = false;
    bool m_BackKeyDown = false;
    bool m_FullScreenKeyDown = false;
    bool m_Focused = true;
    bool m_Minimized = false;
    Vector2 m_Position;
    std::function<void(bool, bool)> m_StateListener;
};

} // namespace Vedevuz

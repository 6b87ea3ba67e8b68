// The mouse button, the first touching finger and the space bar make one finger for the game:
// it goes down when the first of them presses and comes up when the last one lets go.
#pragma once

#include "engine/input/Input.h"

#include <cstdint>
#include <optional>

namespace Vedevuz {

class PointerSources {
public:
    enum class Source : std::uint8_t { Mouse = 1, Touch = 2, SpaceBar = 4 };

    explicit PointerSources(Input& input) : m_Input(input) {}

    // A source presses, at position (screen pixels, origin bottom left) or, without one, where
    // the pointer last was. A source already down only moves the pointer.
    void Press(Source source, std::optional<Vector2> position = std::nullopt);
    // The pointer moves (with or without a source down).
    void Move(Vector2 position);
    // A source lets go; a source that is not down changes nothing.
    void Release(Source source);
    // Every source lets go (the window lost the focus and will not see the releases).
    void ReleaseAll();
    bool IsDown(Source source) const { return (m_Down & static_cast<std::uint8_t>(source)) != 0; }
    bool AnyDown() const { return m_Down != 0; }
    Vector2 Position() const { return m_Position; }

private:
    Input& m_Input;
    std::uint8_t m_Down = 0;
    Vector2 m_Position;
};

} // namespace Vedevuz

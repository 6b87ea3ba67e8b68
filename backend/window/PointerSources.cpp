// Merging the pointer sources into the one finger of Input.
#include "backend/window/PointerSources.h"

namespace Vedevuz {

// Keeps one bit per source in m_Down and tells Input of a press or release only when the bits go
// from none to some or back to none; moves go straight through.
void PointerSources::Press(Source source, std::optional<Vector2> position) {
    // Moving first makes m_Position the new place before PressPointer reads it below.
    if (position) Move(*position);
    const auto bit = static_cast<std::uint8_t>(source);
    const bool wasUp = m_Down == 0;
    m_Down = static_cast<std::uint8_t>(m_Down | bit);
    if (wasUp) m_Input.PressPointer(m_Position);
}

void PointerSources::Move(Vector2 position) {
    m_Position = position;
    m_Input.MovePointer(position);
}

void PointerSources::Release(Source source) {
    const auto bit = static_cast<std::uint8_t>(source);
    if ((m_Down & bit) == 0) return;
    m_Down = static_cast<std::uint8_t>(m_Down & ~bit);
    if (m_Down == 0) m_Input.ReleasePointer();
}

void PointerSources::ReleaseAll() {
    if (m_Down == 0) return;
    m_Down = 0;
    m_Input.ReleasePointer();
}

} // namespace Vedevuz

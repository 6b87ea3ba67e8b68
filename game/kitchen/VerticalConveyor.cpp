// VerticalConveyor: name and the width animation.
#include "game/kitchen/VerticalConveyor.h"

#include <string>

namespace Vedevuz {

// Lets the shared conveyor code run first, then adds an id-based name on showing and a show
// animation step on each update.
void VerticalConveyor::OnShow(const std::any& userData) {
    BaseConveyor::OnShow(userData);
    m_VerticalConveyorData = std::dynamic_pointer_cast<VerticalConveyorData>(m_EntityData);
    // Data of another type casts to null and sets no name.
    if (m_VerticalConveyorData) SetName("[Vertical Conveyor " + std::to_string(Id()) + "]");
}

void VerticalConveyor::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseConveyor::OnUpdate(elapseSeconds, realElapseSeconds);
    UpdateShowAnimation(elapseSeconds, false);
}

} // namespace Vedevuz

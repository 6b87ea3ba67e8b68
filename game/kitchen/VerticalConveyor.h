// A vertical conveyor: the belt with its top and bottom pieces, no background; its show
// animation grows and shrinks its width.
#pragma once

#include "game/kitchen/BaseConveyor.h"

#include <memory>

namespace Vedevuz {

class VerticalConveyor : public BaseConveyor {
public:
    static constexpr EntityLogicKind kLogicKind = EntityLogicKind::VerticalConveyor;

    // Names itself "[Vertical Conveyor <id>]".
    void OnShow(const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    const VerticalConveyorData* Data() const { return m_VerticalConveyorData.get(); }

private:
    std::shared_ptr<VerticalConveyorData> m_VerticalConveyorData;
};

} // namespace Vedevuz

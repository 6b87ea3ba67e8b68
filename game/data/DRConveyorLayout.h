// A row of the table "ConveyorLayout": one conveyor piece of a kitchen layout (rows sharing an
// OutId form one layout, in table order from the first conveyor to the one above the plate).
#pragma once

#include "framework/datatable/DataTable.h"
#include "game/base/DataEnums.h"
#include "game/data/CellKinds.h"
#include "game/data/HbTypes.h"

#include <string>

namespace Vedevuz {

class DRConveyorLayout final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1..5; a point cell "(x,y)" needs two integers. A coordinate outside the grid
    // keeps the point's previous value (see HbPoint) but stays visible in Written*Point().
    void ParseDataRow(const std::string& dataRowText) override;

    int OutId() const { return m_OutId; }
    const HbPoint& StartPoint() const { return m_StartPoint; }
    const HbPoint& EndPoint() const { return m_EndPoint; }
    ConveyorDirection Direction() const { return m_Direction; }

    // The coordinates exactly as the cells wrote them, before the grid limits of HbPoint.
    const PointCell& WrittenStartPoint() const { return m_WrittenStartPoint; }
    const PointCell& WrittenEndPoint() const { return m_WrittenEndPoint; }

private:
    int m_Id = 0;
    int m_OutId = 0;
    HbPoint m_StartPoint;
    HbPoint m_EndPoint;
    ConveyorDirection m_Direction = ConveyorDirection::LeftToRight;
    PointCell m_WrittenStartPoint;
    PointCell m_WrittenEndPoint;
};

} // namespace Vedevuz

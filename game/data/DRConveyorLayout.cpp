// Parsing of a "ConveyorLayout" row.
#include "game/data/DRConveyorLayout.h"

namespace Vedevuz {

namespace {
// Reads one conveyor piece and keeps each point twice, as written and as a grid-limited HbPoint.
// ReadPoint relies on Fail not returning, because the optional is dereferenced right after it.
PointCell ReadPoint(const DataRowReader& row, std::size_t cell, const char* field) {
    const std::string& text = row.Text(cell, field);
    const auto point = TryParsePointText(text);
    if (!point) row.Fail(cell, field, "'" + text + "' is not a point (x,y) of two integers");
    return *point;
}
} // namespace

void DRConveyorLayout::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_OutId = row.Int(2, "OutId");
    m_WrittenStartPoint = ReadPoint(row, 3, "StartPoint");
    m_WrittenEndPoint = ReadPoint(row, 4, "EndPoint");
    m_StartPoint.SetX(m_WrittenStartPoint.X);
    m_StartPoint.SetY(m_WrittenStartPoint.Y);
    m_EndPoint.SetX(m_WrittenEndPoint.X);
    m_EndPoint.SetY(m_WrittenEndPoint.Y);
    // The cast keeps an integer outside 1 to 4, which CheckConveyorChain then reports.
    m_Direction = static_cast<ConveyorDirection>(row.Int(5, "Direction"));
}

} // namespace Vedevuz

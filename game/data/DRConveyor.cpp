// Parsing of a "Conveyor" row.
#include "game/data/DRConveyor.h"

namespace Vedevuz {

// Fills one conveyor style from cells at fixed positions, so the numbers must match the table's
// columns. Fields are assigned one by one; when a cell throws, those already read keep their new
// values.
void DRConveyor::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_HBackgroundImage = row.Text(2, "HBackgroundImage");
    m_HBeltImageName = row.Text(3, "HBeltImageName");
    m_HLeftImageName = row.Text(4, "HLeftImageName");
    m_HRightImageName = row.Text(5, "HRightImageName");
    m_HGearImageName = row.Text(6, "HGearImageName");
    m_VBeltImageName = row.Text(7, "VBeltImageName");
    m_VTopImageName = row.Text(8, "VTopImageName");
    m_VBottomImageName = row.Text(9, "VBottomImageName");
}

} // namespace Vedevuz

// Parsing of a "PlayTimeUpgrade" row.
#include "game/data/DRPlayTimeUpgrade.h"

namespace Vedevuz {

void DRPlayTimeUpgrade::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_Time = row.Float(2, "Time", CellRange::AtLeast(0));
    m_Coin = row.Int(3, "Coin", CellRange::AtLeast(0));
}

} // namespace Vedevuz

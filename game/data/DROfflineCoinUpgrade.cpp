// Parsing of an "OfflineCoinUpgrade" row.
#include "game/data/DROfflineCoinUpgrade.h"

namespace Vedevuz {

void DROfflineCoinUpgrade::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_Factor = row.Float(2, "Factor", CellRange::AtLeast(0));
    m_Coin = row.Int(3, "Coin", CellRange::AtLeast(0));
}

} // namespace Vedevuz

// Parsing of a "PerfectTimeUpgrade" row.
#include "game/data/DRPerfectTimeUpgrade.h"

namespace Vedevuz {

// Reads one upgrade level; both times and the price must be at least 0, each cell being checked on
// its own.
void DRPerfectTimeUpgrade::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_MinTime = row.Float(2, "MinTime", CellRange::AtLeast(0));
    m_MaxTime = row.Float(3, "MaxTime", CellRange::AtLeast(0));
    m_Coin = row.Int(4, "Coin", CellRange::AtLeast(0));
}

} // namespace Vedevuz

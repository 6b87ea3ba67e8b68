// Parsing of a "PerfectTimeUpgrade" row.
#include "game/data/DRPerfectTimeUpgrade.h"

namespace Vedevuz {

void DRPerfectTimeUpgrade::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_MinTime = row.Float(2, "MinTime");
    m_MaxTime = row.Float(3, "MaxTime");
    m_Coin = row.Int(4, "Coin");
}

} // namespace Vedevuz

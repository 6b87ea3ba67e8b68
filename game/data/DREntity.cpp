// Parsing of an "Entity" row.
#include "game/data/DREntity.h"

namespace Vedevuz {

void DREntity::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_AssetName = row.Text(3, "AssetName");
}

} // namespace Vedevuz

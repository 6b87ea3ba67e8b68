// Parsing of a "Music" row.
#include "game/data/DRMusic.h"

namespace Vedevuz {

void DRMusic::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_AssetName = row.Text(3, "AssetName");
}

} // namespace Vedevuz

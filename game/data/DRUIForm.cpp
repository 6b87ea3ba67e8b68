// Parsing of a "UIForm" row.
#include "game/data/DRUIForm.h"

namespace Vedevuz {

void DRUIForm::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_AssetName = row.Text(3, "AssetName");
    m_UIGroupName = row.Text(4, "UIGroupName");
    m_PauseCoveredUIForm = row.Bool(5, "PauseCoveredUIForm");
}

} // namespace Vedevuz

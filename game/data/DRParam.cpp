// Parsing of a "Param" row and the split of its value.
#include "game/data/DRParam.h"

namespace Vedevuz {

void DRParam::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_Name = row.Text(2, "Name");
    m_Value = row.Text(3, "Value");
}

std::vector<std::string> DRParam::Values() const {
    if (m_Value.empty()) return {};
    return SplitText(m_Value, ',');
}

} // namespace Vedevuz

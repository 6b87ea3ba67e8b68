// A row of the table "UIForm": the asset and group of one form (cell 2 is a comment).
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>

namespace Vedevuz {

class DRUIForm final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1 Id (a form id), 3 AssetName, 4 UIGroupName, 5 PauseCoveredUIForm (True/False).
    void ParseDataRow(const std::string& dataRowText) override;

    const std::string& AssetName() const { return m_AssetName; }
    const std::string& UIGroupName() const { return m_UIGroupName; }
    bool PauseCoveredUIForm() const { return m_PauseCoveredUIForm; }

private:
    int m_Id = 0;
    std::string m_AssetName;
    std::string m_UIGroupName;
    bool m_PauseCoveredUIForm = false;
};

} // namespace Vedevuz

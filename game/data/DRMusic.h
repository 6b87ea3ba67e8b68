// A row of the table "Music": the asset of one music track; cell 2 is a comment.
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>

namespace Vedevuz {

class DRMusic final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1 Id, 3 AssetName.
    void ParseDataRow(const std::string& dataRowText) override;

    const std::string& AssetName() const { return m_AssetName; }

private:
    int m_Id = 0;
    std::string m_AssetName;
};

} // namespace Vedevuz

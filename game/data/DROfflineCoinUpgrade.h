// A row of the table "OfflineCoinUpgrade": one level of the offline-earnings upgrade.
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>

namespace Vedevuz {

class DROfflineCoinUpgrade final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1 Id, 2 Factor (float), 3 Coin.
    void ParseDataRow(const std::string& dataRowText) override;

    // Multiplier of offline earnings at this level.
    float Factor() const { return m_Factor; }
    // Coin price of reaching this level.
    int Coin() const { return m_Coin; }

private:
    int m_Id = 0;
    float m_Factor = 0.0f;
    int m_Coin = 0;
};

} // namespace Vedevuz

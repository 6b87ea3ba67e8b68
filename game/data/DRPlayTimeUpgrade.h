// A row of the table "PlayTimeUpgrade": one level of the play-time upgrade.
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>

namespace Vedevuz {

class DRPlayTimeUpgrade final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1 Id, 2 Time (float), 3 Coin.
    void ParseDataRow(const std::string& dataRowText) override;

    // Seconds added to every scene's play time at this level.
    float Time() const { return m_Time; }
    // Coin price of reaching this level.
    int Coin() const { return m_Coin; }

private:
    int m_Id = 0;
    float m_Time = 0.0f;
    int m_Coin = 0;
};

} // namespace Vedevuz

// A row of the table "PerfectTimeUpgrade": one level of the perfect-time upgrade.
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>

namespace Vedevuz {

class DRPerfectTimeUpgrade final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1 Id, 2 MinTime, 3 MaxTime (floats), 4 Coin.
    void ParseDataRow(const std::string& dataRowText) override;

    // Range of seconds added for each perfect burger at this level.
    float MinTime() const { return m_MinTime; }
    float MaxTime() const { return m_MaxTime; }
    // Coin price of reaching this level.
    int Coin() const { return m_Coin; }

private:
    int m_Id = 0;
    float m_MinTime = 0.0f;
    float m_MaxTime = 0.0f;
    int m_Coin = 0;
};

} // namespace Vedevuz

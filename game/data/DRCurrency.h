// A row of the table "Currency": one product of the currency store.
#pragma once

#include "framework/datatable/DataTable.h"
#include "game/base/DataEnums.h"

#include <string>

namespace Vedevuz {

class DRCurrency final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells 1..10; IsBestSell is "True" or "False", letter case ignored.
    void ParseDataRow(const std::string& dataRowText) override;

    const std::string& ProductId() const { return m_ProductId; }
    const std::string& IconName() const { return m_IconName; }
    CurrencyType Type() const { return m_Type; }
    double Price() const { return m_Price; }
    int BaseCount() const { return m_BaseCount; }
    int ExtraCount() const { return m_ExtraCount; }
    const std::string& TypeIconName() const { return m_TypeIconName; }
    const std::string& TagImageName() const { return m_TagImageName; }
    bool IsBestSell() const { return m_IsBestSell; }

private:
    int m_Id = 0;
    std::string m_ProductId;
    std::string m_IconName;
    CurrencyType m_Type = CurrencyType::Coin;
    double m_Price = 0.0;
    int m_BaseCount = 0;
    int m_ExtraCount = 0;
    std::string m_TypeIconName;
    std::string m_TagImageName;
    bool m_IsBestSell = false;
};

} // namespace Vedevuz

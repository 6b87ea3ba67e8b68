// Parsing of a "Currency" row.
#include "game/data/DRCurrency.h"

namespace Vedevuz {

// Copies one store product's cells into the members in cell order, so a second parse overwrites
// every field. Price, BaseCount and ExtraCount must be at least 0, and Type is cast straight from
// its integer.
void DRCurrency::ParseDataRow(const std::string& dataRowText) {
    const DataRowReader row(dataRowText);
    m_Id = row.Int(1, "Id");
    m_ProductId = row.Text(2, "ProductId");
    m_Type = static_cast<CurrencyType>(row.Int(3, "Type"));
    m_IconName = row.Text(4, "IconName");
    m_Price = row.Double(5, "Price", CellRange::AtLeast(0));
    m_BaseCount = row.Int(6, "BaseCount", CellRange::AtLeast(0));
    m_ExtraCount = row.Int(7, "ExtraCount", CellRange::AtLeast(0));
    m_TypeIconName = row.Text(8, "TypeIconName");
    m_TagImageName = row.Text(9, "TagImageName");
    m_IsBestSell = row.Bool(10, "IsBestSell");
}

} // namespace Vedevuz

// A row of the table "Conveyor": the sprite names of one conveyor style (Id = the conveyor
// decoration that selects it).
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>

namespace Vedevuz {

class DRConveyor final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cell 1 integer, cells 2..9 text; throws DataRowError when a cell is missing.
    void ParseDataRow(const std::string& dataRowText) override;

    const std::string& HBackgroundImage() const { return m_HBackgroundImage; }
    const std::string& HBeltImageName() const { return m_HBeltImageName; }
    const std::string& HLeftImageName() const { return m_HLeftImageName; }
    const std::string& HRightImageName() const { return m_HRightImageName; }
    const std::string& HGearImageName() const { return m_HGearImageName; }
    const std::string& VBeltImageName() const { return m_VBeltImageName; }
    const std::string& VTopImageName() const { return m_VTopImageName; }
    const std::string& VBottomImageName() const { return m_VBottomImageName; }

private:
    int m_Id = 0;
    std::string m_HBackgroundImage;
    std::string m_HBeltImageName;
    std::string m_HLeftImageName;
    std::string m_HRightImageName;
    std::string m_HGearImageName;
    std::string m_VBeltImageName;
    std::string m_VTopImageName;
    std::string m_VBottomImageName;
};

} // namespace Vedevuz

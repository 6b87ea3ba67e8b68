// A row of the table "Param": one named parameter whose text value its reader interprets.
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>
#include <vector>

namespace Vedevuz {

class DRParam final : public IDataRow {
public:
    // Names of the first-start parameters, letter for letter as the data writes them.
    static constexpr const char* kDefaultResource = "Defalut_Resource";
    static constexpr const char* kDefaultConveyor = "Default_Conveyor";
    static constexpr const char* kDefaultHamburgTop = "Default_HamburgTop";
    static constexpr const char* kDefaultFlag = "Defalut_Flag";
    static constexpr const char* kDefaultPackage = "Default_Package";

    int Id() const override { return m_Id; }
    // Cell 1 integer, cells 2 (Name) and 3 (Value) text.
    void ParseDataRow(const std::string& dataRowText) override;

    // Compared exactly, letter case included.
    const std::string& Name() const { return m_Name; }
    const std::string& Value() const { return m_Value; }
    // Empty for an empty Value, otherwise Value split at ",".
    std::vector<std::string> Values() const;

private:
    int m_Id = 0;
    std::string m_Name;
    std::string m_Value;
};

} // namespace Vedevuz

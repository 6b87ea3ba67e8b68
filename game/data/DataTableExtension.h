// Loading the game's data tables by name: the registry from a table's base name to its row
// class, and the row-splitting helper the row classes share.
#pragma once

#include "framework/datatable/DataTableManager.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class DataTableExtension {
public:
    // The qualified name of a row class is this prefix followed by the table's base name.
    static constexpr const char* DataRowClassPrefixName = "Vedevuz.DR";
    // Load priority of data-table assets.
    static constexpr int kDataTableAssetPriority = 100;

    // The fifteen base names the game loads, in the order of the start-up preload.
    static const std::vector<std::string>& DataTableNames();

    // Starts loading the table dataTableName ("Scene" or "Base_Name") from
    // "Assets/Game/DataTables/<dataTableName>.txt"; the result arrives as the framework's
    // load-success or load-failure event. An empty name, a name of more than two "_"-parts or
    // one whose first part names no row class loads nothing and reports nothing.
    static void LoadDataTable(DataTableManager& dataTableComponent, const std::string& dataTableName, void* userData);

    // The line cut at TAB, empty cells kept.
    static std::vector<std::string> SplitDataRow(std::string_view dataRowText);

    // True when "Vedevuz.DR" + baseName is a row class of the registry.
    static bool IsKnownDataRowClass(const std::string& baseName);
};

} // namespace Vedevuz

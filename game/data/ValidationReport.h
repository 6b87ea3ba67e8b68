// Collects the messages of the data validator, each naming the table and, for a row, its line.
#pragma once

#include "framework/datatable/DataTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class ValidationReport {
public:
    // "Data table 'table': reason".
    void Table(std::string_view table, const std::string& reason) {
        m_Messages.push_back("Data table '" + std::string(table) + "': " + reason);
    }
    // "Data table 'table' line N: reason" for the row with this Id.
    template <class T>
    void Row(std::string_view table, const DataTable<T>& rows, int id, const std::string& reason) {
        m_Messages.push_back("Data table '" + std::string(table) + "' line " + std::to_string(rows.LineOfDataRow(id)) +
                             ": " + reason);
    }
    const std::vector<std::string>& Messages() const { return m_Messages; }
    std::vector<std::string> Take() { return std::move(m_Messages); }

private:
    std::vector<std::string> m_Messages;
};

} // namespace Vedevuz

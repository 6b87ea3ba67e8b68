// A loaded data table: rows of one row class, kept in file order and read-only after loading.
#pragma once

#include "framework/datatable/DataRowReader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Vedevuz {

// The contract of a row class: an Id and a parser for one whole line. ParseDataRow throws
// DataRowError when a cell is missing or does not parse.
class IDataRow {
public:
    virtual ~IDataRow() = default;
    virtual int Id() const = 0;
    virtual void ParseDataRow(const std::string& dataRowText) = 0;
};

class DataTableBase {
public:
    virtual ~DataTableBase() = default;
    const std::string& Name() const { return m_Name; }
    virtual std::size_t Count() const = 0;

    // Parses the whole text: lines end with LF, CR or CR LF; empty lines and lines starting
    // with "#" are skipped; every other line is one row. On failure returns false with
    // error = "line N: reason" (also for a repeated Id, naming the earlier line) and the table
    // keeps no rows (rows of an earlier text are dropped too).
    virtual bool ParseText(const std::string& text, std::string& error) = 0;

protected:
    explicit DataTableBase(std::string name) : m_Name(std::move(name)) {}

private:
    std::string m_Name;
};

template <class T>
class DataTable final : public DataTableBase {
public:
    explicit DataTable(std::string name) : DataTableBase(std::move(name)) {}

    std::size_t Count() const override { return m_Rows.size(); }

    const T* GetDataRow(int id) const {
        auto it = m_ById.find(id);
        return it == m_ById.end() ? nullptr : it->second;
    }
    bool HasDataRow(int id) const { return m_ById.count(id) != 0; }
    const T* GetDataRow(const std::function<bool(const T&)>& condition) const {
        for (const auto& row : m_Rows)
            if (condition(*row)) return row.get();
        return nullptr;
    }
    std::vector<const T*> GetDataRows(const std::function<bool(const T&)>& condition) const {
        std::vector<const T*> result;
        for (const auto& row : m_Rows)
            if (condition(*row)) result.push_back(row.get());
        return result;
    }
    // All rows in file order.
    std::vector<const T*> GetAllDataRows() const {
        std::vector<const T*> result;
        result.reserve(m_Rows.size());
        for (const auto& row : m_Rows) result.push_back(row.get());
        return result;
    }
    // The line of the table text that held the row with this Id (1-based), or 0.
    int LineOfDataRow(int id) const {
        auto it = m_LineOfId.find(id);
        return it == m_LineOfId.end() ? 0 : it->second;
    }
    const T* MinIdDataRow() const { return m_ById.empty() ? nullptr : m_ById.begin()->second; }
    const T* MaxIdDataRow() const { return m_ById.empty() ? nullptr : m_ById.rbegin()->second; }

    bool ParseText(const std::string& text, std::string& error) override;

private:
    std::vector<std::unique_ptr<T>> m_Rows;
    std::map<int, const T*> m_ById;
    std::map<int, int> m_LineOfId;
};

// Calls onRow(lineNumber, lineText) for every row line of a table text, in order. Lines end
// with LF, CR or CR LF (CR LF counts as one end); line numbers are 1-based and count every line,
// skipped ones included. Empty lines and lines starting with "#" are skipped. A UTF-8 byte
// order mark at the very start of the text is not part of the first line.
void ForEachDataRowLine(const std::string& text, const std::function<void(int lineNumber, const std::string& line)>& onRow);

template <class T>
bool DataTable<T>::ParseText(const std::string& text, std::string& error) {
    std::vector<std::unique_ptr<T>> rows;
    std::map<int, const T*> byId;
    std::map<int, int> lineOfId;
    bool ok = true;
    ForEachDataRowLine(text, [&](int lineNumber, const std::string& line) {
        if (!ok) return;
        auto row = std::make_unique<T>();
        try {
            row->ParseDataRow(line);
        } catch (const DataRowError& e) {
            error = "line " + std::to_string(lineNumber) + ": " + e.what();
            ok = false;
            return;
        }
        const int id = row->Id();
        if (auto seen = lineOfId.find(id); seen != lineOfId.end()) {
            error = "line " + std::to_string(lineNumber) + ": Id " + std::to_string(id) +
                    " repeats the Id of line " + std::to_string(seen->second);
            ok = false;
            return;
        }
        lineOfId[id] = lineNumber;
        byId[id] = row.get();
        rows.push_back(std::move(row));
    });
    if (!ok) {
        m_Rows.clear();
        m_ById.clear();
        m_LineOfId.clear();
        return false;
    }
    m_Rows = std::move(rows);
    m_ById = std::move(byId);
    m_LineOfId = std::move(lineOfId);
    return true;
}

} // namespace Vedevuz

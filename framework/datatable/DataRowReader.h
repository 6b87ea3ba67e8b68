// Reading the cells of one TAB-separated row. Every failure throws DataRowError with a reason
// that names the cell and field ("cell 4 (ConveyorSpeed): 'fast' is not a float"); the table
// loader adds the table and line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vedevuz {

class DataRowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The line cut at every TAB; empty cells keep their places, also at the end.
std::vector<std::string> SplitDataRow(std::string_view line);
// Text cut at every occurrence of separator (no trimming); "" gives one empty part.
std::vector<std::string> SplitText(std::string_view text, char separator);

// Blanks are spaces and TABs. The parsers do not depend on the process locale.
// Decimal integer, optional sign, blanks around allowed; nullopt otherwise (also on overflow).
std::optional<int> TryParseInt(std::string_view text);
// Decimal notation with "." as separator (exponent allowed), optional sign, blanks around
// allowed; nullopt for anything else ("inf", "nan", hex, ",") and for values out of range.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
// "True" or "False", letter case ignored, blanks around allowed.
std::optional<bool> TryParseBool(std::string_view text);

class DataRowReader {
public:
    explicit DataRowReader(std::string_view line);

    std::size_t CellCount() const { return m_Cells.size(); }
    // The raw text of a cell; throws "cell N (Field): missing (the row has K cells)" when the
    // row is too short. The typed reads throw "cell N (Field): 'text' is not a <kind>".
    const std::string& Text(std::size_t cell, std::string_view field) const;
    int Int(std::size_t cell, std::string_view field) const;
    float Float(std::size_t cell, std::string_view field) const;
    double Double(std::size_t cell, std::string_view field) const;
    bool Bool(std::size_t cell, std::string_view field) const;
    // Empty means absent; any other text must be an integer.
    std::optional<int> IntEmptyAbsent(std::size_t cell, std::string_view field) const;
    // Absent unless the cell is an integer (the empty cell included).
    std::optional<int> IntOrAbsent(std::size_t cell, std::string_view field) const;

    // Throws a DataRowError about a cell: "cell N (Field): reason".
    [[noreturn]] void Fail(std::size_t cell, std::string_view field, const std::string& reason) const;

private:
    std::vector<std::string> m_Cells;
};

} // namespace Vedevuz

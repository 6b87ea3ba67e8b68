// Reading the cells of one TAB-separated row. Every failure throws DataRowError with a reason
// that names the cell and field ("cell 4 (ConveyorSpeed): 'fast' is not a float"); the table
// loader adds the table and line.
#pragma once

#include <limits>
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

// The values a numeric column allows: a lower and an upper bound, each included or not.
struct CellRange {
    double Min = -std::numeric_limits<double>::infinity();
    bool MinIncluded = true;
    double Max = std::numeric_limits<double>::infinity();
    bool MaxIncluded = true;

    static CellRange AtLeast(double min) { return {min, true}; }
    static CellRange Above(double min) { return {min, false}; }
    static CellRange From(double min, double max) { return {min, true, max, true}; }
    static CellRange AboveUpTo(double min, double max) { return {min, false, max, true}; }

    bool Holds(double value) const;
    // "at least 0", "above 0", "from 0 to 1", "above 0 and at most 10".
    std::string Describe() const;
};

class DataRowReader {
public:
    explicit DataRowReader(std::string_view line);

    std::size_t CellCount() const { return m_Cells.size(); }
    // The raw text of a cell; throws "cell N (Field): missing (the row has K cells)" when the
    // row is too short. The typed reads throw "cell N (Field): 'text' is not a <kind>"; their
    // cells hold the value alone, so a blank around it ('5 ') is an error too ("cell N (Field):
    // '5 ' has a blank around the value"). With a range they also throw "cell N (Field): '-1'
    // must be at least 0" (CellRange::Describe) for a value outside it.
    const std::string& Text(std::size_t cell, std::string_view field) const;
    int Int(std::size_t cell, std::string_view field) const;
    int Int(std::size_t cell, std::string_view field, const CellRange& range) const;
    float Float(std::size_t cell, std::string_view field) const;
    float Float(std::size_t cell, std::string_view field, const CellRange& range) const;
    double Double(std::size_t cell, std::string_view field) const;
    double Double(std::size_t cell, std::string_view field, const CellRange& range) const;
    bool Bool(std::size_t cell, std::string_view field) const;
    // Empty means absent; any other text must be an integer (alone in its cell).
    std::optional<int> IntEmptyAbsent(std::size_t cell, std::string_view field) const;
    // Absent unless the cell is an integer (the empty cell included).
    std::optional<int> IntOrAbsent(std::size_t cell, std::string_view field) const;

    // Throws a DataRowError about a cell: "cell N (Field): reason".
    [[noreturn]] void Fail(std::size_t cell, std::string_view field, const std::string& reason) const;

private:
    // The cell's text, refused when a blank stands around the value.
    const std::string& ValueText(std::size_t cell, std::string_view field) const;
    void CheckRange(std::size_t cell, std::string_view field, double value, const CellRange& range) const;

    std::vector<std::string> m_Cells;
};

} // namespace Vedevuz

// The ranges of the numeric columns: the shipped tables keep them, and a shipped table with one
// cell out of its range fails to load naming the line, the cell, the column and the range.
#include "DataTestSupport.h"

#include "game/data/DRCurrency.h"
#include "game/data/DRMaterail.h"
#include "game/data/DROfflineCoinUpgrade.h"
#include "game/data/DRPerfectTimeUpgrade.h"
#include "game/data/DRPlayTimeUpgrade.h"
#include "game/data/DRScene.h"
#include "game/data/DRSound.h"

#include <fstream>
#include <functional>
#include <sstream>

namespace Vedevuz::DataTesting {
namespace {

// Drives the table loaders from one list of cases: each takes a shipped table's text, replaces one
// cell of its first data row and compares the whole result string of the load. Success and failure
// share that string, so a single comparison covers both. For every case the untouched text must
// load, the bad value must give the exact message, the good one must load, and the good one
// followed by a blank must be refused.
std::string ShippedTable(const std::string& name) {
    std::ifstream in(std::filesystem::path(VEDEVUZ_SOURCE_ASSETS) / "DataTables" / (name + ".txt"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped table's text with the given cell of its first row replaced, and that row's line.
std::pair<std::string, int> WithCell(const std::string& text, std::size_t cell, const std::string& value) {
    std::istringstream in(text);
    std::string out;
    bool replaced = false;
    int line = 0;
    int replacedLine = 0;
    for (std::string row; std::getline(in, row);) {
        // Comment and empty lines count too, so the number is the position in the whole text: with
        // two # lines above the first data row it is 3.
        ++line;
        if (!replaced && !row.empty() && row[0] != '#') {
            std::vector<std::string> cells = SplitDataRow(row);
            // Cells count from 0, the leading one included, and the same number appears in the
            // expected message. A row too short for the index throws instead of testing nothing.
            cells.at(cell) = value;
            row.clear();
            for (std::size_t i = 0; i < cells.size(); ++i) row += (i == 0 ? "" : "\t") + cells[i];
            replaced = true;
            replacedLine = line;
        }
        out += row + "\n";
    }
    // With no data row in the text, no cell is replaced and the line is 0.
    return {out, replacedLine};
}

// Gives the outcome of a load as one string. The marker for success differs from an error left
// empty, so a refusal without a message fails the comparison as well.
template <class T>
std::string LoadError(const std::string& text) {
    DataTable<T> table("Test");
    std::string error;
    return table.ParseText(text, error) ? "<loaded>" : error;
}

// One case of the list. The row class is hidden behind Load, so columns of different tables fit in
// one vector. Cell and Field must name the same column, as both are printed in the message.
struct Column {
    const char* Table;
    std::function<std::string(const std::string&)> Load;
    std::size_t Cell;
    const char* Field;
    const char* Bad;
    const char* Rule;
    const char* Good; // a value inside the range at its edge
};

std::vector<Column> Columns() {
    // MaterialReleaseInterval has two entries, one for each end of its range: 0 and 10.5 are
    // refused, 10 and 0.05 load.
    return {
        {"Scene", LoadError<DRScene>, 4, "ConveyorSpeed", "-0.5", "must be at least 0", "0"},
        {"Scene", LoadError<DRScene>, 5, "SceneTime", "0", "must be above 0", "1"},
        {"Scene", LoadError<DRScene>, 6, "CrazyIndex", "-1", "must be at least 0", "0"},
        {"Scene", LoadError<DRScene>, 7, "ScoreFactor", "-0.1", "must be at least 0", "0"},
        {"Scene", LoadError<DRScene>, 8, "MaterialReleaseInterval", "0", "must be above 0 and at most 10", "10"},
        {"Scene", LoadError<DRScene>, 8, "MaterialReleaseInterval", "10.5", "must be above 0 and at most 10", "0.05"},
        {"Currency", LoadError<DRCurrency>, 5, "Price", "-1.99", "must be at least 0", "0"},
        {"Currency", LoadError<DRCurrency>, 6, "BaseCount", "-2000", "must be at least 0", "0"},
        {"Currency", LoadError<DRCurrency>, 7, "ExtraCount", "-1", "must be at least 0", "0"},
        {"PlayTimeUpgrade", LoadError<DRPlayTimeUpgrade>, 2, "Time", "-2", "must be at least 0", "0"},
        {"PlayTimeUpgrade", LoadError<DRPlayTimeUpgrade>, 3, "Coin", "-100", "must be at least 0", "0"},
        {"PerfectTimeUpgrade", LoadError<DRPerfectTimeUpgrade>, 2, "MinTime", "-1", "must be at least 0", "0"},
        {"PerfectTimeUpgrade", LoadError<DRPerfectTimeUpgrade>, 4, "Coin", "-1", "must be at least 0", "0"},
        {"OfflineCoinUpgrade", LoadError<DROfflineCoinUpgrade>, 2, "Factor", "-1.2", "must be at least 0", "0"},
        {"OfflineCoinUpgrade", LoadError<DROfflineCoinUpgrade>, 3, "Coin", "-80", "must be at least 0", "0"},
        {"Sound", LoadError<DRSound>, 6, "Volume", "1.5", "must be from 0 to 1", "1"},
        {"Sound", LoadError<DRSound>, 7, "SpatialBlend", "-0.1", "must be from 0 to 1", "0"},
        {"Sound", LoadError<DRSound>, 8, "MaxDistance", "-1", "must be at least 0", "0"},
        {"Materail", LoadError<DRMaterail>, 9, "Counter", "-1", "must be at least 0", "0"},
        {"Materail", LoadError<DRMaterail>, 10, "GenerateWeight", "-1", "must be at least 0", "0"},
    };
}

TEST(ColumnRangesTest, TheShippedTablesLoad) {
    for (const Column& column : Columns()) EXPECT_EQ(column.Load(ShippedTable(column.Table)), "<loaded>") << column.Table;
}

TEST(ColumnRangesTest, AValueOutOfItsColumnsRangeIsAnErrorNamingLineCellAndRule) {
    for (const Column& column : Columns()) {
        SCOPED_TRACE(std::string(column.Table) + "." + column.Field);
        const std::string shipped = ShippedTable(column.Table);
        const auto [bad, line] = WithCell(shipped, column.Cell, column.Bad);
        EXPECT_EQ(column.Load(bad), "line " + std::to_string(line) + ": cell " + std::to_string(column.Cell) + " (" +
                                        column.Field + "): '" + column.Bad + "' " + column.Rule);
        EXPECT_EQ(column.Load(WithCell(shipped, column.Cell, column.Good).first), "<loaded>");
        // A blank after the number is refused in every numeric column.
        const auto [blank, blankLine] = WithCell(shipped, column.Cell, std::string(column.Good) + " ");
        EXPECT_EQ(column.Load(blank), "line " + std::to_string(blankLine) + ": cell " + std::to_string(column.Cell) + " (" +
                                          column.Field + "): '" + column.Good + " ' has a blank around the value");
    }
}

} // namespace
} // namespace Vedevuz::DataTesting

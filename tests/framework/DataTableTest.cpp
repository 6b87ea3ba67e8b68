// Tests of the table text format: line cutting, cell kinds, row reading, whole-table parsing and
// the data-table service's load events.
#include "framework/datatable/DataTableManager.h"

#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

namespace Vedevuz {
namespace {

using namespace std::string_literals;

// ---- line cutting ---------------------------------------------------------------------------

using Lines = std::vector<std::pair<int, std::string>>;

// Turns the callback calls of ForEachDataRowLine into a list of (line number, text) pairs, so a
// test can compare a whole result at once. A skipped line adds no pair but shows as a gap in the
// numbers.
Lines RowLines(const std::string& text) {
    Lines lines;
    ForEachDataRowLine(text, [&](int number, const std::string& line) { lines.emplace_back(number, line); });
    return lines;
}

// Line numbers start at 1 and count physical lines, skipped ones included. Error messages and
// LineOfDataRow depend on this to point at the right place in the text.
TEST(DataTableLinesTest, LineEndsCommentsAndEmptyLines) {
    struct Case {
        const char* Label;
        std::string Text;
        Lines Expected;
    };
    const Case cases[] = {
        {"LF", "a\nb\n", {{1, "a"}, {2, "b"}}},
        {"CR", "a\rb\r", {{1, "a"}, {2, "b"}}},
        {"CR LF", "a\r\nb\r\n", {{1, "a"}, {2, "b"}}},
        {"mixed ends", "a\r\n\rb\n\r\nc", {{1, "a"}, {3, "b"}, {5, "c"}}},
        {"no final end", "a\nb", {{1, "a"}, {2, "b"}}},
        {"LF CR is two ends", "a\n\rb", {{1, "a"}, {3, "b"}}},
        {"header and comments", "#\tId\tName\n# comment\n\t1\tx\n #not a comment\n", {{3, "\t1\tx"}, {4, " #not a comment"}}},
        {"empty lines", "\n\n\t1\n\r\n\n", {{3, "\t1"}}},
        {"leading TAB is a row", "\t\t\n", {{1, "\t\t"}}},
        {"byte order mark", "\xEF\xBB\xBF#header\n\t1\n", {{2, "\t1"}}},
        {"only a byte order mark", "\xEF\xBB\xBF", {}},
        {"empty text", "", {}},
        {"blank line is a row", " \n", {{1, " "}}},
    };
    // The label goes into the message because every case fails at this same source line.
    for (const auto& c : cases) EXPECT_EQ(RowLines(c.Text), c.Expected) << c.Label;
}

// Cutting keeps one cell more than there are separators, whatever stands between them. Column
// indexes stay right only because empty cells are neither dropped nor merged.
TEST(DataTableLinesTest, RowsAreCutAtEveryTabKeepingEmptyAndUntrimmedCells) {
    // Five TABs give six cells. The leading TAB makes cell 0 the empty text before it, which is
    // why the values of a row begin at cell 1.
    EXPECT_EQ(SplitDataRow("\t1\t\tname \t\t"), (std::vector<std::string>{"", "1", "", "name ", "", ""}));
    // Empty text gives one empty cell, not an empty list, so cell 0 exists even here.
    EXPECT_EQ(SplitDataRow(""), std::vector<std::string>{""});
    EXPECT_EQ(SplitDataRow(" a b "), std::vector<std::string>{" a b "});
    // The same rule holds for another separator: four commas give five parts, the last one empty
    // because of the final comma.
    EXPECT_EQ(SplitText("5,3,,2,", ','), (std::vector<std::string>{"5", "3", "", "2", ""}));
    EXPECT_EQ(SplitText("", ','), std::vector<std::string>{""});
    EXPECT_EQ(SplitText(" a , b", ','), (std::vector<std::string>{" a ", " b"}));
}

// ---- cell kinds -----------------------------------------------------------------------------

TEST(DataTableCellTest, Integers) {
    // An expected nullopt means the text is refused; a value means it is accepted and read as that
    // number.
    struct Case {
        const char* Text;
        std::optional<int> Expected;
    };
    // Blanks around the number are ignored and a single sign is allowed, but the whole remaining
    // text must be digits, so "12a", "3.0" and "0x10" are refused instead of being read up to the
    // first odd character. Numbers past either end of a 32-bit int are refused, not clamped. The
    // smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    const Case cases[] = {
        {"7", 7},           {" 7 ", 7},          {"\t7\t", 7},        {"+3", 3},
        {"-3", -3},         {" -3 ", -3},        {"0", 0},            {"007", 7},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},  {"-2147483649", std::nullopt}, {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},  {"a12", std::nullopt},  {"", std::nullopt},   {"   ", std::nullopt},
        {"+", std::nullopt},    {"-", std::nullopt},    {"+-3", std::nullopt}, {"-+3", std::nullopt},
        {"--3", std::nullopt},  {"++3", std::nullopt},  {"- 3", std::nullopt}, {"1 2", std::nullopt},
        {"3.0", std::nullopt},  {"1e3", std::nullopt},  {"0x10", std::nullopt}, {"1,000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TryParseInt(c.Text), c.Expected) << "'" << c.Text << "'";
}

TEST(DataTableCellTest, Floats) {
    struct Case {
        const char* Text;
        std::optional<float> Expected;
    };
    // The decimal separator is a point, and digits may be left out on one side of it but not on
    // both: "5." and ".5" are read, "." is not. The words inf and nan and the hexadecimal form are
    // refused, although strtof would take them. 1e50 is refused because it lies beyond the largest
    // float, about 3.4e38. The expected values can be compared exactly because each has an exact
    // binary form.
    const Case cases[] = {
        {"1.5", 1.5f},     {" 2.25 ", 2.25f},   {"+0.5", 0.5f},       {"-3", -3.0f},
        {"1e3", 1000.0f},  {"2.5E-1", 0.25f},   {"1e+2", 100.0f},     {".5", 0.5f},
        {"5.", 5.0f},      {"-0.125", -0.125f}, {"+.5", 0.5f},        {"\t4\t", 4.0f},
        {"1,5", std::nullopt},  {"fast", std::nullopt}, {"", std::nullopt},     {" ", std::nullopt},
        {".", std::nullopt},    {"1.5f", std::nullopt}, {"1.5.5", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt},  {"infinity", std::nullopt}, {"0x1p3", std::nullopt}, {"1e50", std::nullopt},
        {"++1", std::nullopt},  {"+-1", std::nullopt},  {"1 .5", std::nullopt},  {"e5", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TryParseFloat(c.Text), c.Expected) << "'" << c.Text << "'";

    // Exact equality shows that the text is parsed as a double. A float widened to double would
    // differ from 0.1 after about eight digits.
    EXPECT_EQ(TryParseDouble("0.1"), 0.1);
    // The value refused as a float above fits here, since a double reaches about 1.8e308; 1e400
    // below goes past that.
    EXPECT_EQ(TryParseDouble("1e50"), 1e50);
    EXPECT_EQ(TryParseDouble("+2.5"), 2.5);
    EXPECT_FALSE(TryParseDouble("1e400").has_value());
    EXPECT_FALSE(TryParseDouble("nan").has_value());
}

// A numeric facet that writes and reads "," as the decimal separator.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(DataTableCellTest, FloatsDoNotDependOnTheLocale) {
    // The new locale takes ownership of the facet and deletes it with its last user, so the bare
    // new needs no delete. The call returns the old global locale, kept for the restore at the
    // end.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    // With a null name setlocale only reports the current setting. The result is copied into a
    // string because a later setlocale call may overwrite the buffer it points to.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // Where a German locale is installed the C locale changes too; otherwise only the C++ one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    EXPECT_EQ(TryParseFloat("1.5"), 1.5f);
    EXPECT_EQ(TryParseDouble("-2.75"), -2.75);
    // The comma stays refused even while it is the locale's own decimal separator, so a table
    // reads the same on each machine.
    EXPECT_FALSE(TryParseFloat("1,5").has_value());

    // Both locales belong to the whole process, so tests that run later would inherit the change.
    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restore.
    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
}

TEST(DataTableCellTest, Bools) {
    struct Case {
        const char* Text;
        std::optional<bool> Expected;
    };
    // The word must match as a whole, in any mix of upper and lower case, with blanks around it
    // ignored. The digits 1 and 0 are no bools here, so a number put in a bool column is reported
    // instead of silently accepted.
    const Case cases[] = {
        {"True", true},   {"true", true},   {"TRUE", true},   {"tRuE", true},   {" True ", true},
        {"False", false}, {"false", false}, {"FALSE", false}, {"\tfalse", false},
        {"1", std::nullopt},  {"0", std::nullopt},   {"yes", std::nullopt}, {"", std::nullopt},
        {"Truee", std::nullopt}, {"Tru", std::nullopt}, {"T rue", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(TryParseBool(c.Text), c.Expected) << "'" << c.Text << "'";
}

// ---- row reading ----------------------------------------------------------------------------

std::string FailureOf(const std::function<void()>& read) {
    // Only DataRowError is turned into text. An exception of another type leaves this function and
    // fails the test, so it can't pass for a row error.
    try {
        read();
    } catch (const DataRowError& e) {
        return e.what();
    }
    // A read that succeeds gives a text no error message uses, so a missing exception shows up as
    // an ordinary mismatch.
    return "<no error>";
}

TEST(DataRowReaderTest, TypedReadsAndTheirFailureMessages) {
    // Seven TABs give cells 0 to 7: "comment", "12", "fast", "2.5", "True", an empty cell, "-" and
    // "4". The checks below refer to these indexes.
    const DataRowReader row("comment\t12\tfast\t2.5\tTrue\t\t-\t4");
    EXPECT_EQ(row.CellCount(), 8u);
    EXPECT_EQ(row.Text(0, "Comment"), "comment");
    EXPECT_EQ(row.Int(1, "Id"), 12);
    EXPECT_EQ(row.Float(3, "Speed"), 2.5f);
    EXPECT_EQ(row.Double(3, "Speed"), 2.5);
    EXPECT_TRUE(row.Bool(4, "Flag"));
    // The two optional reads differ in what counts as absent. IntEmptyAbsent accepts just the
    // empty cell, while IntOrAbsent accepts the empty cell and "-"; the "-" in cell 6 is therefore
    // an error for the first and nullopt for the second.
    EXPECT_EQ(row.IntEmptyAbsent(5, "UnLockValue"), std::nullopt);
    EXPECT_EQ(row.IntEmptyAbsent(7, "UnLockValue"), 4);
    EXPECT_EQ(row.IntOrAbsent(5, "UnlockValue"), std::nullopt);
    EXPECT_EQ(row.IntOrAbsent(6, "UnlockValue"), std::nullopt);
    EXPECT_EQ(row.IntOrAbsent(7, "UnlockValue"), 4);

    // The message is built from the cell index, the column name the caller passed and the raw cell
    // text. The name is not looked up in the header, so the caller must pass the right one.
    EXPECT_EQ(FailureOf([&] { row.Float(2, "ConveyorSpeed"); }), "cell 2 (ConveyorSpeed): 'fast' is not a float");
    EXPECT_EQ(FailureOf([&] { row.Int(2, "SceneTime"); }), "cell 2 (SceneTime): 'fast' is not an integer");
    EXPECT_EQ(FailureOf([&] { row.Int(5, "SceneTime"); }), "cell 5 (SceneTime): '' is not an integer");
    EXPECT_EQ(FailureOf([&] { row.Bool(2, "Loop"); }), "cell 2 (Loop): 'fast' is not a bool (True or False)");
    EXPECT_EQ(FailureOf([&] { row.IntEmptyAbsent(6, "UnLockValue"); }), "cell 6 (UnLockValue): '-' is not an integer");
    // An index past the end is an error even for Text, which accepts any content, and for
    // IntOrAbsent: a cell that isn't there is not the same as an empty one.
    EXPECT_EQ(FailureOf([&] { row.Text(8, "Extra"); }), "cell 8 (Extra): missing (the row has 8 cells)");
    EXPECT_EQ(FailureOf([&] { row.IntOrAbsent(9, "UnlockValue"); }), "cell 9 (UnlockValue): missing (the row has 8 cells)");

    const DataRowReader shortRow("\t1\t2\t3");
    // The leading TAB adds the empty cell 0, so three values make four cells.
    EXPECT_EQ(FailureOf([&] { shortRow.Int(5, "Direction"); }), "cell 5 (Direction): missing (the row has 4 cells)");
    // With a count of one the message uses the singular "cell".
    EXPECT_EQ(FailureOf([&] { DataRowReader("x").Int(1, "Id"); }), "cell 1 (Id): missing (the row has 1 cell)");
}

// A typed cell holds its value alone: a blank before or after it, or anything after the number,
// is an error naming the cell and why.
TEST(DataRowReaderTest, TypedCellsHoldTheValueAlone) {
    // The text after the leading TAB, the read to use on it and the exact message expected.
    struct Case {
        const char* Cell;
        const char* Kind; // "int", "float", "double", "bool"
        const char* Error;
    };
    // The reader is stricter than the TryParse functions, which ignore blanks at the ends. '5 '
    // holds a readable number, so the message blames the blank; ' ' holds no value at all, so it
    // is reported as not an integer. A double that overflows, such as 1e999, gets the same "not a
    // float" text as a float.
    const Case cases[] = {
        {"5 ", "int", "cell 1 (Value): '5 ' has a blank around the value"},
        {" 5", "int", "cell 1 (Value): ' 5' has a blank around the value"},
        {"5x", "int", "cell 1 (Value): '5x' is not an integer"},
        {" ", "int", "cell 1 (Value): ' ' is not an integer"},
        {"2.5 ", "float", "cell 1 (Value): '2.5 ' has a blank around the value"},
        {"2.5f", "float", "cell 1 (Value): '2.5f' is not a float"},
        {" 1.99", "double", "cell 1 (Value): ' 1.99' has a blank around the value"},
        {"1e999", "double", "cell 1 (Value): '1e999' is not a float"},
        {"True ", "bool", "cell 1 (Value): 'True ' has a blank around the value"},
    };
    for (const Case& c : cases) {
        const DataRowReader row(std::string("\t") + c.Cell);
        // Copied into a string so that the comparisons below look at the characters and not at
        // pointers.
        const std::string kind = c.Kind;
        EXPECT_EQ(FailureOf([&] {
                      if (kind == "int") row.Int(1, "Value");
                      else if (kind == "float") row.Float(1, "Value");
                      else if (kind == "double") row.Double(1, "Value");
                      else row.Bool(1, "Value");
                  }),
                  c.Error)
            << c.Cell;
    }
    // An optional read skips the rule for an empty cell only; a cell with content must still hold
    // the value alone.
    EXPECT_EQ(FailureOf([&] { DataRowReader("\t4 ").IntEmptyAbsent(1, "UnLockValue"); }),
              "cell 1 (UnLockValue): '4 ' has a blank around the value");
}

// A column's range: values inside it are read, values outside are an error naming the range.
TEST(DataRowReaderTest, RangesOfNumericCells) {
    struct Case {
        const char* Cell;
        CellRange Range;
        const char* Error; // empty: read
    };
    // The cases sit on the limits to fix which ends belong to a range: AtLeast(0) takes 0 and
    // Above(0) does not, From(0, 1) takes 1, and AboveUpTo(0, 10) takes 10 but not 0.
    const Case cases[] = {
        {"0", CellRange::AtLeast(0), ""},
        {"-0.5", CellRange::AtLeast(0), "cell 1 (Value): '-0.5' must be at least 0"},
        {"0", CellRange::Above(0), "cell 1 (Value): '0' must be above 0"},
        {"0.01", CellRange::Above(0), ""},
        {"1", CellRange::From(0, 1), ""},
        {"1.5", CellRange::From(0, 1), "cell 1 (Value): '1.5' must be from 0 to 1"},
        {"10", CellRange::AboveUpTo(0, 10), ""},
        {"10.5", CellRange::AboveUpTo(0, 10), "cell 1 (Value): '10.5' must be above 0 and at most 10"},
        {"0", CellRange::AboveUpTo(0, 10), "cell 1 (Value): '0' must be above 0 and at most 10"},
    };
    for (const Case& c : cases) {
        const DataRowReader row(std::string("\t") + c.Cell);
        // An empty expected error stands for a successful read, so it is replaced by the text
        // FailureOf returns in that case. Float and Double must give identical messages for the
        // same cell and range.
        EXPECT_EQ(FailureOf([&] { row.Float(1, "Value", c.Range); }), *c.Error ? c.Error : "<no error>") << c.Cell;
        EXPECT_EQ(FailureOf([&] { row.Double(1, "Value", c.Range); }), *c.Error ? c.Error : "<no error>") << c.Cell;
    }
    EXPECT_EQ(DataRowReader("\t60").Int(1, "SceneTime", CellRange::Above(0)), 60);
    EXPECT_EQ(FailureOf([&] { DataRowReader("\t0").Int(1, "SceneTime", CellRange::Above(0)); }),
              "cell 1 (SceneTime): '0' must be above 0");
}

// ---- whole tables ---------------------------------------------------------------------------

// A small row class: Id, a float, a text and a list; cell 5 is optional and read when present.
class DRTestRow final : public IDataRow {
public:
    int Id() const override { return m_Id; }
    // Cells are read from left to right and the first bad one throws, so the reported cell is the
    // leftmost faulty one. Columns start at 1 because cell 0 is the text before the leading TAB.
    void ParseDataRow(const std::string& dataRowText) override {
        const DataRowReader row(dataRowText);
        m_Id = row.Int(1, "Id");
        Speed = row.Float(2, "ConveyorSpeed");
        Name = row.Text(3, "Name");
        // An empty cell gives a list with one empty tag, not an empty list, because SplitText
        // keeps empty parts.
        Tags = SplitText(row.Text(4, "Tags"), ',');
        CellCount = row.CellCount();
    }
    float Speed = 0.0f;
    std::string Name;
    std::vector<std::string> Tags;
    std::size_t CellCount = 0;

private:
    int m_Id = 0;
};

TEST(DataTableParseTest, RowsInFileOrderWithLookups) {
    DataTable<DRTestRow> table("Test");
    std::string error;
    ASSERT_TRUE(table.ParseText("#\tId\tSpeed\tName\tTags\r\n\t3\t1.5\tthird\ta,b\r\n\r\nc\t1\t-2\t\t\t\t\r\n\t2\t0.25\tsecond\t\r\n", error))
        << error;
    ASSERT_EQ(table.Count(), 3u);
    const auto rows = table.GetAllDataRows();
    // Rows keep the order of the text (3, 1, 2) and are not sorted by Id.
    EXPECT_EQ(rows[0]->Id(), 3);
    EXPECT_EQ(rows[1]->Id(), 1);
    EXPECT_EQ(rows[2]->Id(), 2);
    EXPECT_EQ(rows[0]->Tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(rows[1]->CellCount, 7u) << "trailing empty cells must be kept";
    EXPECT_EQ(rows[1]->Name, "");
    EXPECT_EQ(rows[2]->Tags, std::vector<std::string>{""});

    EXPECT_EQ(table.GetDataRow(2)->Name, "second");
    EXPECT_EQ(table.GetDataRow(4), nullptr);
    EXPECT_TRUE(table.HasDataRow(1));
    // The smallest and largest Id are found by value; by position the first row would be 3 and the
    // last 2.
    EXPECT_EQ(table.MinIdDataRow()->Id(), 1);
    EXPECT_EQ(table.MaxIdDataRow()->Id(), 3);
    EXPECT_EQ(table.LineOfDataRow(1), 4);
    // Rows 3 (1.5) and 2 (0.25) both match, and the single lookup returns the earlier one in the
    // text. Row 1 has -2 and is left out of both results.
    EXPECT_EQ(table.GetDataRow([](const DRTestRow& r) { return r.Speed > 0.0f; })->Id(), 3);
    EXPECT_EQ(table.GetDataRows([](const DRTestRow& r) { return r.Speed > 0.0f; }).size(), 2u);
}

// A table is parsed completely or ends up empty; a failure on a late line must not leave the rows
// before it behind.
TEST(DataTableParseTest, FailuresNameTheLineAndKeepNoRows) {
    struct Case {
        const char* Label;
        std::string Text;
        std::string Error;
    };
    const Case cases[] = {
        {"repeated Id", "#h\n\t1\t1\ta\tx\n\t2\t1\tb\tx\n\t1\t1\tc\tx\n", "line 4: Id 1 repeats the Id of line 2"},
        {"bad float", "\t1\t1\ta\tx\n#\n\t2\tfast\tb\tx\n", "line 3: cell 2 (ConveyorSpeed): 'fast' is not a float"},
        {"short row", "\t1\t1\ta\n", "line 1: cell 4 (Tags): missing (the row has 4 cells)"},
        {"line without leading TAB", "1\t1.5\ta\tx\n", "line 1: cell 1 (Id): '1.5' is not an integer"},
        {"CR line ends count lines", "\t1\t1\ta\tx\r\r\t1\t2\tb\tx\r", "line 3: Id 1 repeats the Id of line 1"},
    };
    for (const auto& c : cases) {
        DataTable<DRTestRow> table("Test");
        std::string error;
        // The table first holds a good row with Id 9, so the checks below also show that a failed
        // parse drops the rows of an earlier successful one.
        ASSERT_TRUE(table.ParseText("\t9\t1\tz\tx\n", error));
        EXPECT_FALSE(table.ParseText(c.Text, error)) << c.Label;
        EXPECT_EQ(error, c.Error) << c.Label;
        EXPECT_EQ(table.Count(), 0u) << c.Label;
        EXPECT_EQ(table.GetDataRow(1), nullptr) << c.Label;
        EXPECT_EQ(table.GetDataRow(9), nullptr) << c.Label;
        EXPECT_EQ(table.MinIdDataRow(), nullptr) << c.Label;
    }
}

// ---- the data-table service -----------------------------------------------------------------

class DataTableManagerTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The loader needs the folder's
    // path, the service takes the loader and the event pool, and the recorders take the pool, so
    // each must come after what it uses.
    TestSupport::TempAssetFolder m_Folder;
    ResourceLoader m_Loader{m_Folder.Root()};
    EventPool m_Events;
    DataTableManager m_Tables{m_Loader, m_Events};
    TestSupport::LoadEventRecorder<LoadDataTableSuccessEventArgs> m_Successes{m_Events};
    TestSupport::LoadEventRecorder<LoadDataTableFailureEventArgs> m_Failures{m_Events};

    // The loader runs first because finishing a load queues an event, which the pool then
    // delivers. In the other order the event would wait for the next frame.
    void Frame() {
        m_Loader.Update();
        m_Events.Update();
    }
};

TEST_F(DataTableManagerTest, CreateDataTableStoresOnlyTablesThatParse) {
    // A table that fails to parse is not registered, so HasDataTable stays false instead of
    // finding an empty table.
    std::string error;
    EXPECT_FALSE(m_Tables.CreateDataTable<DRTestRow>("", "\t1\tslow\ta\tx\n", error));
    EXPECT_EQ(error, "line 1: cell 2 (ConveyorSpeed): 'slow' is not a float");
    EXPECT_FALSE(m_Tables.HasDataTable<DRTestRow>());
    // A table is found by row type and name together: the one named "Second" does not answer for
    // the unnamed one.
    ASSERT_TRUE(m_Tables.CreateDataTable<DRTestRow>("Second", "\t1\t2\ta\tx\n", error));
    EXPECT_TRUE(m_Tables.HasDataTable<DRTestRow>("Second"));
    EXPECT_FALSE(m_Tables.HasDataTable<DRTestRow>());
    EXPECT_EQ(m_Tables.GetDataTable<DRTestRow>("Second")->Count(), 1u);
}

TEST_F(DataTableManagerTest, ALoadReportsSuccessWithEveryFieldAfterALaterUpdate) {
    m_Folder.Write("DataTables/Scene.txt", "#\tId\n\t1\t2.5\tone\tx\n");
    // The address of this variable serves as an opaque mark; the test checks that the same pointer
    // comes back in the event.
    int owner = 0;
    m_Tables.LoadDataTable<DRTestRow>("DRTestRow", "Scene", "", "Assets/Game/DataTables/Scene.txt", 100, &owner);
    EXPECT_FALSE(m_Tables.HasDataTable<DRTestRow>());

    // The loader update alone already stores the table, while its event stays in the queue until
    // the pool is updated.
    m_Loader.Update();
    EXPECT_TRUE(m_Tables.HasDataTable<DRTestRow>());
    EXPECT_TRUE(m_Successes.Records().empty()) << "the result is fired queued";
    m_Events.Update();

    ASSERT_EQ(m_Successes.Records().size(), 1u);
    const auto& e = m_Successes.Records()[0];
    EXPECT_EQ(e.Name, "Scene");
    EXPECT_EQ(e.AssetName, "Assets/Game/DataTables/Scene.txt");
    EXPECT_EQ(e.RowTypeName, "DRTestRow");
    EXPECT_EQ(e.UserData, &owner);
    EXPECT_EQ(e.ErrorMessage, "");
    EXPECT_EQ(m_Successes.Senders()[0], &m_Tables);
    EXPECT_EQ(m_Tables.GetDataTable<DRTestRow>()->GetDataRow(1)->Speed, 2.5f);

    // The pooled record is reused: every field must be written again.
    m_Tables.LoadDataTable<DRTestRow>("DRTestRow", "Scene_B", "B", "Assets/Game/DataTables/Scene.txt", 100, nullptr);
    Frame();
    ASSERT_EQ(m_Successes.Records().size(), 2u);
    EXPECT_EQ(m_Successes.Records()[1].Name, "Scene_B");
    // The first load carried &owner, so a field left over from the earlier record would show here
    // as a non-null pointer.
    EXPECT_EQ(m_Successes.Records()[1].UserData, nullptr);
    EXPECT_TRUE(m_Tables.HasDataTable<DRTestRow>("B"));
}

TEST_F(DataTableManagerTest, FailuresNameTableAssetLineAndReason) {
    std::string rows = "#\tId\tSpeed\tName\tTags\n";
    for (int id = 1; id <= 10; ++id) rows += "\t" + std::to_string(id) + "\t1\tn\tt\n";
    m_Folder.Write("DataTables/Scene.txt", rows + "\t11\tfast\tn\tt\n");
    int owner = 0;
    m_Tables.LoadDataTable<DRTestRow>("DRTestRow", "Scene", "", "Assets/Game/DataTables/Scene.txt", 100, &owner);
    // No file is written for this asset, so it fails in the loader and not in the parser.
    m_Tables.LoadDataTable<DRTestRow>("DRTestRow", "Target", "Target", "Assets/Game/DataTables/Target.txt", 100, nullptr);
    Frame();

    EXPECT_TRUE(m_Successes.Records().empty());
    EXPECT_FALSE(m_Tables.HasDataTable<DRTestRow>());
    // Both requests end within the one frame, and their failures arrive in the order of the
    // requests.
    ASSERT_EQ(m_Failures.Records().size(), 2u);
    const auto& bad = m_Failures.Records()[0];
    EXPECT_EQ(bad.ErrorMessage,
              "Data table 'Scene' (Assets/Game/DataTables/Scene.txt) line 12: cell 2 (ConveyorSpeed): 'fast' is not a float");
    EXPECT_EQ(bad.Name, "Scene");
    EXPECT_EQ(bad.AssetName, "Assets/Game/DataTables/Scene.txt");
    EXPECT_EQ(bad.UserData, &owner);

    const auto& missing = m_Failures.Records()[1];
    EXPECT_EQ(missing.Name, "Target");
    EXPECT_EQ(missing.UserData, nullptr);
    // Searching backwards from position 0 can match at the very start only, so this checks a
    // prefix. The text has no "line N" part because nothing was parsed.
    EXPECT_EQ(missing.ErrorMessage.rfind("Data table 'Target' (Assets/Game/DataTables/Target.txt): ", 0), 0u)
        << missing.ErrorMessage;
    EXPECT_NE(missing.ErrorMessage.find("does not exist"), std::string::npos) << missing.ErrorMessage;
}

} // namespace
} // namespace Vedevuz
